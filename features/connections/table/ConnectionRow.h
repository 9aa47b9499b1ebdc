#pragma once
// One saved connection in the table: its name (and an engine mismatch under it), role, engine, address,
// health, and edit, check and delete. Thousands of rows scroll through the few built ones, so the row takes
// only its index from the list and reads its record from the rows in one call, lays its parts out here where
// the table's columns fall and writes their texts, fonts and colours when its record or the look changes,
// instead of holding bindings; the mismatch line, the health's detail and the checking spinner are made when
// first shown, and the kit's pill and buttons are made as C++ items, not from a QML document each.

#include "design/kit/FittedText.h"
#include "design/kit/KitAccessible.h"
#include "design/kit/ModelRow.h"
#include "features/connections/table/ConnectionsRowLook.h"

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <array>

namespace pindrel {

class GlyphButton;
class KeyedRows;
class StatusCapsule;

class ConnectionRow : public pindrel::ModelRow { // qualified: QML type info resolves bases by full name
    Q_OBJECT
    QML_ELEMENT
    /// The connections model's rows.
    Q_PROPERTY(pindrel::KeyedRows* rows READ rows WRITE setRows NOTIFY rowsChanged)
    Q_PROPERTY(QString connectionID READ connectionID NOTIFY shownChanged)
    Q_PROPERTY(QString name READ name NOTIFY shownChanged)
    /// The engine the server reports when it is not the saved one; empty when they agree.
    Q_PROPERTY(QString mismatch READ mismatch NOTIFY shownChanged)
    Q_PROPERTY(QString healthTitle READ healthTitle NOTIFY shownChanged)
    /// What every row of the table shares: where the cells fall, the row's height, the fonts and colours.
    Q_PROPERTY(pindrel::ConnectionsRowLook* look READ look WRITE setLook NOTIFY lookChanged)
public:
    explicit ConnectionRow(QQuickItem* parent = nullptr);

    KeyedRows* rows() const;
    void setRows(KeyedRows* rows);
    QString connectionID() const { return shown_.id; }
    QString name() const { return shown_.name; }
    QString mismatch() const { return shown_.mismatch; }
    QString healthTitle() const { return shown_.healthTitle; }
    ConnectionsRowLook* look() const { return static_cast<ConnectionsRowLook*>(rowLook()); }
    void setLook(ConnectionsRowLook* look);

signals:
    void rowsChanged();
    void shownChanged();
    void lookChanged();
    void edit();
    void check();
    void remove();

protected:
    void componentComplete() override;
    void updatePolish() override;
    void refill() override;
    QStringList cellsForReaders() const override;
    void showPartsToReaders() override;

private:
    /// One connection as the row shows it, in the order of the connections model's roles.
    struct Shown {
        QString id;
        QString name;
        QString mismatch;
        QString serverRole;
        QString engine;
        QString address;
        QString healthTitle;
        int healthRole = 0;
        QString healthSymbol;
        QString healthDetail;
        QString healthHelp;
        bool healthRemark = false;
        bool busy = false;
        bool operator==(const Shown&) const = default;
    };
    static constexpr int fieldCount = 13;

    Shown read() const;
    void makeParts();
    void layOut();
    void makeHoverHelp();
    void showHealthState();
    /// The health's detail in its font, colour and words.
    void styleDetail(QQuickItem& detail) const;
    QString healthText() const;
    /// A text cell's font, measured only when the look hands the row another.
    struct CellFont {
        QFont font;
        QFontMetricsF metrics{QFont()};
        bool drawsAsMeasured = false;
        bool known = false;
    };
    LineFont lineFont(CellFont& held, const QFont& font, QQuickItem& line);

    /// Where each field sits in a record of `rows_`, by role name; -1 for a role it lacks.
    std::array<int, fieldCount> columns_{};
    Shown shown_;
    bool built_ = false;

    std::array<QQuickItem*, 4> texts_{}; ///< name, role, engine, address
    std::array<FittedText, 4> fitted_;
    CellFont textFont_;
    CellFont identifierFont_;
    QQuickItem* mismatchLine_ = nullptr;
    StatusCapsule* pill_ = nullptr;
    QQuickItem* pillHelp_ = nullptr;
    QQuickItem* detail_ = nullptr;
    AccessibleNaming detailNaming_;
    AccessibleNaming mismatchNaming_;
    QQuickItem* checking_ = nullptr;
    std::array<GlyphButton*, 3> buttons_{}; ///< edit, check, delete
};

} // namespace pindrel
