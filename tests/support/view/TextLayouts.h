#pragma once
// How often each text a row makes lays itself out, for the tests that hold a row to laying each text out once.

#include <QObject>
#include <QQuickItem>
#include <QSignalSpy>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

namespace pindrel::test {

/// Every layout of a Text tells of its lines. Each Text the row has made already is watched from the start, and
/// each it makes later from when the row takes it in, before it completes and lays itself out the first time.
class TextLayouts {
public:
    explicit TextLayouts(QQuickItem& row)
    {
        const auto watch = [this, &row] {
            for (QQuickItem* child : row.childItems())
                if (child->inherits("QQuickText") && !spies_.count(child)) {
                    spies_[child] = std::make_unique<QSignalSpy>(child, SIGNAL(lineLaidOut(QQuickTextLine*)));
                    expected_[child] = started_ ? 1 : 0;
                    // A line the row makes only to measure a font goes again; another may take its place.
                    gone_.push_back(QObject::connect(child, &QObject::destroyed, &row, [this, child] {
                        spies_.erase(child);
                        expected_.erase(child);
                    }));
                }
        };
        watch();
        started_ = true;
        watching_ = QObject::connect(&row, &QQuickItem::childrenChanged, &row, watch);
    }
    // The row outlives the watch: it lets its texts go as it is deleted.
    ~TextLayouts()
    {
        QObject::disconnect(watching_);
        for (const QMetaObject::Connection& connection : gone_)
            QObject::disconnect(connection);
    }
    TextLayouts(const TextLayouts&) = delete;
    TextLayouts& operator=(const TextLayouts&) = delete;
    /// The texts laid out other than once (a text made before the watch, other than never again), by what
    /// they show, but for `apart`.
    QStringList notOnce(const QString& apart = {}) const
    {
        QStringList out;
        for (const auto& [text, spy] : spies_)
            if (spy->count() != expected_.at(text) && text->property("text").toString() != apart)
                out << QStringLiteral("\"%1\" %2 times").arg(text->property("text").toString()).arg(spy->count());
        return out;
    }
    std::size_t count() const { return spies_.size(); }
    /// How often the text showing `shown` laid itself out.
    int times(const QString& shown) const
    {
        for (const auto& [text, spy] : spies_)
            if (text->property("text").toString() == shown)
                return int(spy->count());
        return -1;
    }
    void restart()
    {
        for (const auto& [text, spy] : spies_)
            spy->clear();
    }
    /// How many texts laid themselves out since the last restart.
    int laidOut() const
    {
        int out = 0;
        for (const auto& [text, spy] : spies_)
            out += spy->count() > 0;
        return out;
    }

private:
    QMetaObject::Connection watching_;
    std::vector<QMetaObject::Connection> gone_;
    std::map<QObject*, std::unique_ptr<QSignalSpy>> spies_;
    std::map<QObject*, int> expected_;
    bool started_ = false;
};

} // namespace pindrel::test
