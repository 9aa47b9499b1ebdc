/*
 * Holds the editor's texts that stay the same whatever the draft contains. QML reads them as
 * constant properties of a single object, and C++ can call the static functions directly. Anything
 * that depends on the step, the draft or a test result is worded by the connectiontext functions,
 * and the two meet on screen: labels from here stand beside values made there. Since the
 * properties send no change signal, a text that varies does not belong in this class.
 */
#pragma once
// The fixed texts of the connection editor: its form, the summary and security panels, the validation panel.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

class EditorWords : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString detailsTitle READ detailsTitle CONSTANT)
    Q_PROPERTY(QString detailsSubtitle READ detailsSubtitle CONSTANT)
    Q_PROPERTY(QString roleTitle READ roleTitle CONSTANT)
    Q_PROPERTY(QString kindTitle READ kindTitle CONSTANT)
    Q_PROPERTY(QString engineTitle READ engineTitle CONSTANT)
    Q_PROPERTY(QString nameLabel READ nameLabel CONSTANT)
    Q_PROPERTY(QString namePrompt READ namePrompt CONSTANT)
    Q_PROPERTY(QString hostLabel READ hostLabel CONSTANT)
    Q_PROPERTY(QString hostPrompt READ hostPrompt CONSTANT)
    Q_PROPERTY(QString portLabel READ portLabel CONSTANT)
    Q_PROPERTY(QString portPrompt READ portPrompt CONSTANT)
    Q_PROPERTY(QString userLabel READ userLabel CONSTANT)
    Q_PROPERTY(QString userPrompt READ userPrompt CONSTANT)
    Q_PROPERTY(QString passwordLabel READ passwordLabel CONSTANT)
    Q_PROPERTY(QString droppedPasswordWarning READ droppedPasswordWarning CONSTANT)
    Q_PROPERTY(QString databaseLabel READ databaseLabel CONSTANT)
    Q_PROPERTY(QString optionalHint READ optionalHint CONSTANT)
    Q_PROPERTY(QString databasePrompt READ databasePrompt CONSTANT)
    Q_PROPERTY(QString tlsLabel READ tlsLabel CONSTANT)
    Q_PROPERTY(QString tlsHint READ tlsHint CONSTANT)
    Q_PROPERTY(QString notesLabel READ notesLabel CONSTANT)
    Q_PROPERTY(QString notesPrompt READ notesPrompt CONSTANT)
    Q_PROPERTY(QString summaryTitle READ summaryTitle CONSTANT)
    Q_PROPERTY(QString summarySubtitle READ summarySubtitle CONSTANT)
    Q_PROPERTY(QString securityTitle READ securityTitle CONSTANT)
    Q_PROPERTY(QString securePill READ securePill CONSTANT)
    Q_PROPERTY(QString back READ back CONSTANT)
    Q_PROPERTY(QString validationTitle READ validationTitle CONSTANT)
    Q_PROPERTY(QString reachable READ reachable CONSTANT)
    Q_PROPERTY(QString failed READ failed CONSTANT)
    Q_PROPERTY(QString serverVersionLabel READ serverVersionLabel CONSTANT)
    Q_PROPERTY(QString roundTripLabel READ roundTripLabel CONSTANT)
    Q_PROPERTY(QString databasesVisibleLabel READ databasesVisibleLabel CONSTANT)
public:
    using QObject::QObject;

    static QString detailsTitle() { return QStringLiteral("Connection Details"); }
    static QString detailsSubtitle()
    {
        return QStringLiteral("Tell us about your database server and how to connect to it.");
    }
    static QString roleTitle() { return QStringLiteral("Role"); }
    static QString kindTitle() { return QStringLiteral("Connection type"); }
    static QString engineTitle() { return QStringLiteral("Database engine"); }
    // The prompts that follow, such as this field's "Production replica", are sample entries. They
    // are not defaults, and nothing here puts them into a draft.
    static QString nameLabel() { return QStringLiteral("Name"); }
    static QString namePrompt() { return QStringLiteral("Production replica"); }
    // Longer than the "Host" that summaryRows() uses for the same value. The summary has its own
    // literals, so renaming a field here leaves its summary row as it was.
    static QString hostLabel() { return QStringLiteral("Host / IP Address"); }
    static QString hostPrompt() { return QStringLiteral("10.0.1.24"); }
    static QString portLabel() { return QStringLiteral("Port"); }
    // Text like the other prompts, although the draft's port is a number; it is not meant for
    // calculation.
    static QString portPrompt() { return QStringLiteral("3306"); }
    static QString userLabel() { return QStringLiteral("Username"); }
    static QString userPrompt() { return QStringLiteral("root"); }
    static QString passwordLabel() { return QStringLiteral("Password"); }
    // The opposite case to passwordUnchanged(): there an edit keeps the stored password, here a
    // changed address or user means it is not sent along. The text must name both ways on,
    // entering a password or saving without one, because saving stays possible.
    static QString droppedPasswordWarning()
    {
        return QStringLiteral("The server's address or user changed, so the stored password will not be sent to it. Enter the password for this server, or the connection will be saved without one.");
    }
    // The field may be left empty, and summaryRows() then shows a dash for it.
    static QString databaseLabel() { return QStringLiteral("Default Database"); }
    static QString optionalHint() { return QStringLiteral("optional"); }
    static QString databasePrompt() { return QStringLiteral("inventory"); }
    // The summary shortens this label to "TLS", again from a literal of its own.
    static QString tlsLabel() { return QStringLiteral("TLS / SSL"); }
    static QString tlsHint() { return QStringLiteral("how this connection is encrypted"); }
    static QString notesLabel() { return QStringLiteral("Connection Notes"); }
    static QString notesPrompt() { return QStringLiteral("Production server \u2014 main database"); }
    static QString summaryTitle() { return QStringLiteral("Connection Information"); }
    // The apostrophe is the plain ASCII one, while dashes in these texts are written as escapes.
    static QString summarySubtitle() { return QStringLiteral("A quick summary of what you've entered."); }
    static QString securityTitle() { return QStringLiteral("Security"); }
    static QString securePill() { return QStringLiteral("Secure"); }
    static QString back() { return QStringLiteral("Back"); }
    static QString validationTitle() { return QStringLiteral("Validation"); }
    // The panel's word for a server that answered. The list says "Connected" for its own reachable
    // state, so the two are separate texts and changing one does not change the other.
    static QString reachable() { return QStringLiteral("Reachable"); }
    static QString failed() { return QStringLiteral("Failed"); }
    static QString serverVersionLabel() { return QStringLiteral("Server version"); }
    // Only the label; roundTrip() makes the figure with its unit, for example "12 ms" for 12, so
    // no unit is needed here.
    static QString roundTripLabel() { return QStringLiteral("Round trip"); }
    static QString databasesVisibleLabel() { return QStringLiteral("Databases visible"); }
};

} // namespace pindrel
