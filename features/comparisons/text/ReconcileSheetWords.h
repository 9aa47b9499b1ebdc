/*
 * Gives QML the reconcile sheet's labels as constant properties of a singleton, plus static
 * invokables for the texts that hold a database name or path or depend on the method. The split
 * follows from CONSTANT: a property so marked has no change signal, so a text that varies while
 * the sheet is open has to be a call whose arguments the view passes in. Sentences with counts in
 * them are built by the functions in the comparetext namespace instead.
 */
#pragma once
// The reconcile sheet's fixed words and the few it builds around the target's name, so that its views only
// lay them out.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

// The QML engine makes the one instance by default construction, so a constructor with required
// arguments would stop that unless a static create() function were added.
class ReconcileSheetWords : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString cancel MEMBER cancel CONSTANT)
    Q_PROPERTY(QString methodTitle MEMBER methodTitle CONSTANT)
    Q_PROPERTY(QString methodSubtitle MEMBER methodSubtitle CONSTANT)
    Q_PROPERTY(QString writeSubtitle MEMBER writeSubtitle CONSTANT)
    Q_PROPERTY(QString scriptTitle MEMBER scriptTitle CONSTANT)
    Q_PROPERTY(QString scriptSubtitle MEMBER scriptSubtitle CONSTANT)
    Q_PROPERTY(QString choose MEMBER choose CONSTANT)
    Q_PROPERTY(QString hooksTitle MEMBER hooksTitle CONSTANT)
    Q_PROPERTY(QString before MEMBER before CONSTANT)
    Q_PROPERTY(QString after MEMBER after CONSTANT)
    Q_PROPERTY(QString extraRowsTitle MEMBER extraRowsTitle CONSTANT)
    Q_PROPERTY(QString leaveTitle MEMBER leaveTitle CONSTANT)
    Q_PROPERTY(QString leaveSubtitle MEMBER leaveSubtitle CONSTANT)
    Q_PROPERTY(QString removeTitle MEMBER removeTitle CONSTANT)
    Q_PROPERTY(QString removeSubtitle MEMBER removeSubtitle CONSTANT)
    Q_PROPERTY(QString onlyYouKnow MEMBER onlyYouKnow CONSTANT)
    Q_PROPERTY(QString tablesTitle MEMBER tablesTitle CONSTANT)
    Q_PROPERTY(QString tablesSubtitle MEMBER tablesSubtitle CONSTANT)
    Q_PROPERTY(QString everythingTitle MEMBER everythingTitle CONSTANT)
    Q_PROPERTY(QString chooseTablesTitle MEMBER chooseTablesTitle CONSTANT)
    Q_PROPERTY(QString chooseTablesSubtitle MEMBER chooseTablesSubtitle CONSTANT)
    Q_PROPERTY(QString saveDialogTitle MEMBER saveDialogTitle CONSTANT)
    Q_PROPERTY(QStringList scriptFilters MEMBER scriptFilters CONSTANT)
    Q_PROPERTY(QString columnTable MEMBER columnTable CONSTANT)
    Q_PROPERTY(QString columnInsert MEMBER columnInsert CONSTANT)
    Q_PROPERTY(QString columnUpdate MEMBER columnUpdate CONSTANT)
    Q_PROPERTY(QString columnDelete MEMBER columnDelete CONSTANT)

public:
    using QObject::QObject;

    /// The method that writes to the target, by its name.
    Q_INVOKABLE static QString writeTo(const QString& database);
    /// The confirmation field's placeholder and name.
    Q_INVOKABLE static QString typeToConfirm(const QString& database);
    /// The chosen script's path, or that none is chosen yet.
    Q_INVOKABLE static QString scriptPathOrNone(const QString& path);
    /// The sheet's main button for its method.
    Q_INVOKABLE static QString primaryAction(bool writingScript);

    // ComparisonsWords holds its own copies of some of these words, such as this one and choose,
    // so a rewording here does not reach the other views.
    const QString cancel = QStringLiteral("Cancel");
    const QString methodTitle = QStringLiteral("Method");
    const QString methodSubtitle = QStringLiteral("What to do with the statements.");
    // Has no fixed title beside it, as scriptSubtitle has, because that title names the target and
    // comes from writeTo.
    const QString writeSubtitle = QStringLiteral("Apply the changes now");
    const QString scriptTitle = QStringLiteral("Save a script");
    const QString scriptSubtitle = QStringLiteral("Write the SQL to a file and change nothing");
    const QString choose = QStringLiteral("Choose\u2026");
    const QString hooksTitle = QStringLiteral("The plan also runs");
    const QString before = QStringLiteral("BEFORE");
    const QString after = QStringLiteral("AFTER");
    const QString extraRowsTitle = QStringLiteral("Rows the source does not have");
    // The two choices for extra rows match the two outcomes effect() describes: leaving them is
    // its text without deletes, removing them its text with allowDeletes set.
    const QString leaveTitle = QStringLiteral("Leave them");
    const QString leaveSubtitle = QStringLiteral("Insert and update only");
    const QString removeTitle = QStringLiteral("Remove them");
    const QString removeSubtitle = QStringLiteral("Make the target match exactly");
    // Gives the reason the choice is left to the user: a row found only in the target looks the
    // same in both cases.
    const QString onlyYouKnow = QStringLiteral(
        "Pindrel cannot tell which of these is a delete that never reached the target and which is a row that "
        "belongs there. Only you know that.");
    const QString tablesTitle = QStringLiteral("Tables");
    const QString tablesSubtitle = QStringLiteral("Which of them to reconcile.");
    // Its second line is not here because it carries a count, which everythingSubtitle builds.
    const QString everythingTitle = QStringLiteral("Everything that differs");
    const QString chooseTablesTitle = QStringLiteral("Choose tables");
    const QString chooseTablesSubtitle = QStringLiteral("Reconcile some now, the rest later");
    const QString saveDialogTitle = QStringLiteral("Save reconciliation script");
    // More than wording: Qt's file dialogs take the pattern from inside the parentheses, so a
    // reworded entry must keep that part intact.
    const QStringList scriptFilters{QStringLiteral("SQL script (*.sql)"), QStringLiteral("All files (*)")};
    const QString columnTable = QStringLiteral("TABLE");
    // These heads are the SQL verbs, where the sheet's metrics say inserted, overwritten and
    // removed for the same three kinds of change.
    const QString columnInsert = QStringLiteral("INSERT");
    const QString columnUpdate = QStringLiteral("UPDATE");
    const QString columnDelete = QStringLiteral("DELETE");
};

} // namespace pindrel
