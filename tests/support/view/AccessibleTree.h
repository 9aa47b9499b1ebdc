#pragma once
// Lists what assistive technology sees of a loaded view: every accessible item's role and name, in tree
// order, so tests can check that each control and text is there under the name a user sees.

#include <QAccessible>
#include <QQuickWindow>
#include <QString>

#include <vector>

namespace pindrel::test {

struct AccessibleNode {
    QAccessible::Role role;
    QString name;
    int depth;
};

class AccessibleTree {
public:
    /// Turns accessibility on; call before loading the views, as items register themselves when created.
    static void activate();

    /// Walks the window's accessible children through QAccessible.
    explicit AccessibleTree(QQuickWindow& window);

    const std::vector<AccessibleNode>& nodes() const { return nodes_; }
    bool contains(QAccessible::Role role, const QString& name) const;
    /// How many nodes carry this name, whatever their role.
    int count(const QString& name) const;
    /// One line per node, indented by depth: for failure messages.
    std::string dump() const;

private:
    void walk(QAccessibleInterface* node, int depth);

    std::vector<AccessibleNode> nodes_;
};

} // namespace pindrel::test
