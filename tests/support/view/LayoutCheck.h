#pragma once
// Walks a drawn window the way a user meets it: every visible control and text must lie inside the window,
// inside every ancestor that clips it (unless a scrollable ancestor can bring it into view), and no two
// controls may cover each other, nor a text a control. Controls are found by their accessible role, so what
// is checked is what assistive technology and the pointer reach; each must carry a name and read disabled
// when it is. A control or a state (a status pill) that a table holds past its side must be a visible
// scroll bar away, a field of an open sheet must not lie half out of the area that scrolls it, and a field
// that holds the keyboard must lie wholly in the view of the area that scrolls it.

#include <QQuickWindow>
#include <QRectF>
#include <QString>

#include <vector>

namespace pindrel::test {

struct LayoutFault {
    QString what;
};

class LayoutCheck {
public:
    explicit LayoutCheck(QQuickWindow& window);

    const std::vector<LayoutFault>& faults() const { return faults_; }
    /// One line per fault: for failure messages.
    std::string report() const;
    /// How many controls were walked; a check that found none checked nothing.
    int controls() const { return controls_; }

    /// The popup open on top of the window, tool tips aside; null when none is open.
    static QQuickItem* topLayer(QQuickWindow& window);
    /// A short description of an item for messages: its class, object name, text or accessible name, and rect.
    static QString describe(QQuickItem* item);

private:
    void walk(QQuickItem* item, bool inControl, bool inSheet);
    void checkPlace(QQuickItem* item, const QString& kind, bool inSheet = false);
    void checkText(QQuickItem* item, bool inControl);
    void checkAccessible(QQuickItem* item);
    void checkOverlaps();

    QQuickWindow& window_;
    std::vector<LayoutFault> faults_;
    struct Placed {
        QQuickItem* item;
        QRectF visible;
    };
    std::vector<Placed> placed_;
    /// Texts outside controls, by the rectangle their glyphs cover.
    std::vector<Placed> texts_;
    int controls_ = 0;
};

} // namespace pindrel::test
