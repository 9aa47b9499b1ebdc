#pragma once
// The data table kit's rules as QML reaches them (`TableKit.column({...})`, `TableKit.elideMiddle(...)`).

#include "design/kit/ColumnSpec.h"
#include "design/theme/Metrics.h"
#include "design/theme/Palette.h"
#include "design/theme/Typography.h"

#include <QAccessible>
#include <QColor>
#include <QFont>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

#include <vector>

namespace pindrel {

/// Reads columns handed over from QML (a list of `ColumnSpec` values); anything else is skipped.
std::vector<ColumnSpec> columnsFrom(const QVariantList& list);

class TableKit : public QObject, private QAccessible::ActivationObserver {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    /// True while an assistive technology listens; rows compose their spoken names only then.
    Q_PROPERTY(bool accessibilityActive READ accessibilityActive NOTIFY accessibilityActiveChanged)
public:
    explicit TableKit(QObject* parent = nullptr);
    ~TableKit() override;

    /// The engine's one kit; null before the design module is registered.
    static TableKit* of(QQmlEngine& engine);

    bool accessibilityActive() const { return accessibilityActive_; }

    /// A new column from { title, width (absent: flexible), kind, role, emphasis, narrows, least }.
    Q_INVOKABLE pindrel::ColumnSpec column(const QVariantMap& fields) const;
    /// See `columnWidths`. A list of numbers: QML's compiler takes a method returning `QList<qreal>` for one
    /// returning a single number, and every width read from it would be 0.
    Q_INVOKABLE QVariantList widths(const QVariantList& columns, double width, double leadingInset,
                                    const pindrel::Metrics& metrics) const;
    /// See `narrowestTableWidth`.
    Q_INVOKABLE double narrowest(const QVariantList& columns, double leadingInset, const pindrel::Metrics& metrics) const;
    /// See `elideMiddle`.
    Q_INVOKABLE QString elideMiddle(const QString& text, const QFont& font, double width) const;
    Q_INVOKABLE QFont cellFont(pindrel::ColumnKinds::ColumnKind kind, const pindrel::Typography& type) const;
    /// The emphasis colour, or `tint` when `tinted`.
    Q_INVOKABLE QColor cellColor(pindrel::CellEmphases::CellEmphasis emphasis, bool tinted, const QColor& tint,
                                 const pindrel::Palette& palette) const;
    Q_INVOKABLE QColor rowBackground(bool selected, bool hovering, bool striped, const pindrel::Palette& palette) const;
    Q_INVOKABLE QString rowAccessibleName(const QStringList& cellTexts) const;
    /// The text a text cell shows for a model value: nothing for an absent value.
    Q_INVOKABLE QString cellText(const QVariant& value) const;

signals:
    void accessibilityActiveChanged();

private:
    void accessibilityActiveChanged(bool active) override;

    bool accessibilityActive_ = false;
};

} // namespace pindrel
