#pragma once
// The stored look: the user default "theme.selection", read and written in one place, telling the views
// when it changes.

#include "design/theme/ThemeSelection.h"

#include <QObject>
#include <QSettings>

namespace pindrel {

class ThemeSettings : public QObject {
    Q_OBJECT
public:
    static constexpr const char* key = "theme.selection";

    /// `store` must outlive this object.
    explicit ThemeSettings(QSettings& store, QObject* parent = nullptr);

    /// The stored text, or the default selection's text when nothing is stored.
    QString storedText() const;
    /// The stored selection; any text that is not a valid selection reads as the default one.
    ThemeSelection selection() const;
    /// Stores the selection's text; tells the views when that changes what is stored.
    void setSelection(const ThemeSelection& selection);

signals:
    void changed();

private:
    QSettings& store_;
};

} // namespace pindrel
