#pragma once
// One saved connection in the table: its name (and an engine mismatch under it), role, engine, address,
// health, and edit, check and delete. Thousands of rows scroll through the few built ones, so the row lays its
// parts out here where the table's columns fall and writes their texts, fonts and colours when an input
// changes, instead of holding bindings; the mismatch line and the checking spinner are made when first shown.

#include "design/kit/FittedText.h"
#include "design/kit/RowChrome.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <array>

namespace pindrel {

class ConnectionRow : public pindrel::RowChrome { // qualified: QML type info resolves bases by full name
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString connectionID MEMBER connectionID_ NOTIFY cellsChanged REQUIRED)
    Q_PROPERTY(QString name MEMBER name_ NOTIFY cellsChanged REQUIRED)
    /// The engine the server reports when it is not the saved one; empty when they agree.
    Q_PROPERTY(QString mismatch MEMBER mismatch_ NOTIFY cellsChanged REQUIRED)
    Q_PROPERTY(QString serverRole MEMBER serverRole_ NOTIFY cellsChanged REQUIRED)
    Q_PROPERTY(QString engine MEMBER engine_ NOTIFY cellsChanged REQUIRED)
    Q_PROPERTY(QString address MEMBER address_ NOTIFY cellsChanged REQUIRED)
    Q_PROPERTY(QString healthTitle MEMBER healthTitle_ NOTIFY cellsChanged REQUIRED)
    /// A `StatusRole`.
    Q_PROPERTY(int healthRole MEMBER healthRole_ NOTIFY cellsChanged REQUIRED)
    Q_PROPERTY(QString healthSymbol MEMBER healthSymbol_ NOTIFY cellsChanged REQUIRED)
    Q_PROPERTY(QString healthDetail MEMBER healthDetail_ NOTIFY cellsChanged REQUIRED)
    Q_PROPERTY(QString healthHelp MEMBER healthHelp_ NOTIFY cellsChanged REQUIRED)
    /// The detail is a remark rather than a time.
    Q_PROPERTY(bool healthRemark MEMBER healthRemark_ NOTIFY cellsChanged REQUIRED)
    /// A check of the server runs.
    Q_PROPERTY(bool busy MEMBER busy_ NOTIFY cellsChanged REQUIRED)
    /// What every row of the table shares (a ConnectionsRowLook): where the cells fall, the row's height,
    /// the fonts and colours.
    Q_PROPERTY(QObject* look READ look WRITE setLook NOTIFY lookChanged)
    /// What the health cell reads out.
    Q_PROPERTY(QString healthText READ healthText NOTIFY cellsChanged)
public:
    explicit ConnectionRow(QQuickItem* parent = nullptr);

    QObject* look() const { return look_; }
    void setLook(QObject* look);
    QString healthText() const;

signals:
    void cellsChanged();
    void lookChanged();
    void edit();
    void check();
    void remove();

protected:
    void componentComplete() override;
    void updatePolish() override;

private:
    void makeParts();
    void layOut();
    void makeHoverHelp();
    void showHealthState();
    /// A text cell's font, measured only when the look hands the row another.
    struct CellFont {
        QFont font;
        QFontMetricsF metrics{QFont()};
        bool drawsAsMeasured = false;
        bool known = false;
    };
    LineFont lineFont(CellFont& held, const QFont& font, QQuickItem& line);

    QString connectionID_;
    QString name_;
    QString mismatch_;
    QString serverRole_;
    QString engine_;
    QString address_;
    QString healthTitle_;
    int healthRole_ = 0;
    QString healthSymbol_;
    QString healthDetail_;
    QString healthHelp_;
    bool healthRemark_ = false;
    bool busy_ = false;
    QPointer<QObject> look_;

    std::array<QQuickItem*, 4> texts_{}; ///< name, role, engine, address
    std::array<FittedText, 4> fitted_;
    CellFont textFont_;
    CellFont identifierFont_;
    QQuickItem* mismatchLine_ = nullptr;
    QQuickItem* pill_ = nullptr;
    QQuickItem* pillHelp_ = nullptr;
    QQuickItem* detail_ = nullptr;
    QQuickItem* checking_ = nullptr;
    std::array<QQuickItem*, 3> buttons_{}; ///< edit, check, delete
};

} // namespace pindrel
