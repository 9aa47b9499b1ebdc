/*
 * The constructor flattens the window's tree once into a list, parents before their children, and
 * the queries read that copy, so a view that changes later needs a new object. Without a root
 * interface the list stays empty.
 */
#include "tests/support/view/AccessibleTree.h"

#include <QMetaEnum>

namespace pindrel::test {

void AccessibleTree::activate() { QAccessible::setActive(true); }

AccessibleTree::AccessibleTree(QQuickWindow& window)
{
    if (QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&window))
        for (int i = 0; i < root->childCount(); ++i)
            walk(root->child(i), 0);
}

void AccessibleTree::walk(QAccessibleInterface* node, int depth)
{
    if (!node || !node->isValid())
        return;
    // Drops the whole subtree: children of an invisible node are not listed, whatever their own
    // state.
    if (node->state().invisible)
        return;
    nodes_.push_back({node->role(), node->text(QAccessible::Name), depth});
    for (int i = 0; i < node->childCount(); ++i)
        walk(node->child(i), depth + 1);
}

bool AccessibleTree::contains(QAccessible::Role role, const QString& name) const
{
    return std::any_of(nodes_.begin(), nodes_.end(), [&](const AccessibleNode& n) {
        return n.role == role && n.name == name;
    });
}

int AccessibleTree::count(const QString& name) const
{
    return int(std::count_if(nodes_.begin(), nodes_.end(), [&](const AccessibleNode& n) { return n.name == name; }));
}

std::string AccessibleTree::dump() const
{
    const QMetaEnum roles = QMetaEnum::fromType<QAccessible::Role>();
    std::string out;
    for (const AccessibleNode& n : nodes_) {
        const char* role = roles.valueToKey(n.role);
        // The key is null for a value the enum does not name, hence the "?". A node at depth 2 is
        // indented by four spaces.
        out += std::string(std::size_t(2 * n.depth), ' ') + (role ? role : "?") + " \"" + n.name.toStdString() + "\"\n";
    }
    return out;
}

} // namespace pindrel::test
