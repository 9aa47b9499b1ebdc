#pragma once
// A list of the state's records that knows which of them changed since the last save, so that a save
// writes only those. Reading costs nothing extra. Every way to change the list marks what it hands
// out: one record (by its key) through `push_back`, `touch`, `back()`, `operator[]` and `erase_if`;
// every record through `all()` and the rest. Iterating reads, on a non-const list too: a loop that only
// looks must not rewrite the whole list at the next save. A record's key never changes once
// it is in the list.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace pindrel::engine {

/// Each record's text as a reply writes it, kept until the record changes, and the text of the whole list
/// until any of its records changes: a list is read far more often than it changes, and writing a thousand
/// plans anew for every read costs most of the reply. Readers sharing the state's lock fill it together;
/// a copied or moved list starts without it.
class TextCache {
public:
    TextCache() = default;
    TextCache(const TextCache&) : TextCache() {}
    TextCache& operator=(const TextCache&)
    {
        clear();
        return *this;
    }

    /// Appends the text kept for `key`, made by `write` when there is none, or when it was made with another
    /// `stamp`: what else the text shows, beyond the record.
    template <class W>
    void append(std::string& out, const std::string& key, std::string_view stamp, W&& write) const
    {
        std::lock_guard lock(kept_->mutex);
        auto it = kept_->texts.find(key);
        if (it == kept_->texts.end())
            it = kept_->texts.emplace(key, Text{std::string(stamp), write()}).first;
        else if (it->second.stamp != stamp)
            it->second = Text{std::string(stamp), write()};
        out += it->second.text;
    }
    /// The text kept for the whole list, made by `write(size)` when there is none, or when it was made
    /// with another `stamp`; `size` is that of the text made last, room to make at once. `write` may append
    /// the records' own texts: it runs without the lock.
    template <class W>
    std::string whole(std::string_view stamp, W&& write) const
    {
        std::size_t size = 0;
        {
            std::lock_guard lock(kept_->mutex);
            if (kept_->whole && kept_->whole->stamp == stamp)
                return kept_->whole->text;
            size = kept_->wholeSize;
        }
        Text made{std::string(stamp), write(size)};
        std::lock_guard lock(kept_->mutex);
        kept_->wholeSize = made.text.size();
        kept_->whole = std::move(made);
        return kept_->whole->text;
    }
    void drop(const std::string& key)
    {
        std::lock_guard lock(kept_->mutex);
        kept_->texts.erase(key);
        kept_->whole.reset();
    }
    void clear()
    {
        std::lock_guard lock(kept_->mutex);
        kept_->texts.clear();
        kept_->whole.reset();
    }

private:
    struct Text {
        std::string stamp;
        std::string text;
    };
    struct Kept {
        std::mutex mutex;
        std::unordered_map<std::string, Text> texts;
        std::optional<Text> whole;
        std::size_t wholeSize = 0;
    };
    std::unique_ptr<Kept> kept_ = std::make_unique<Kept>();
};

/// A number no list's membership has had in this process: a stamp made of memberships never matches
/// a list that was replaced by another.
inline std::uint64_t freshMembership()
{
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

/// What a list had marked at a point: `rollback` forgets the marks made after it.
struct ListCheckpoint {
    bool all = false;
    std::size_t changed = 0;
    std::size_t removed = 0;
};

template <class E, class KeyOf>
class Records {
public:
    using value_type = E;
    using iterator = typename std::vector<E>::iterator;
    using const_iterator = typename std::vector<E>::const_iterator;

    Records() = default;
    explicit Records(std::vector<E> items) : items_(std::move(items)) {}
    Records& operator=(std::vector<E> items)
    {
        items_ = std::move(items);
        all_ = true;
        texts_.clear();
        membership_ = freshMembership();
        return *this;
    }

    static std::string keyOf(const E& e) { return KeyOf{}(e); }

    // Reading.
    const std::vector<E>& items() const { return items_; }
    operator const std::vector<E>&() const { return items_; }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const E& operator[](std::size_t i) const { return items_[i]; }
    const E& front() const { return items_.front(); }
    const E& back() const { return items_.back(); }

    /// Changes whenever a record may have come or gone, not when one only changed.
    std::uint64_t membership() const { return membership_; }

    /// The reply text of the whole list, made by `write(size)` only when a record changed, came or went since
    /// it was last made, or when the text shows more than the records and `stamp` says that changed; `size`
    /// is that of the text made last.
    template <class W>
    std::string wholeText(std::string_view stamp, W&& write) const
    {
        return texts_.whole(stamp, std::forward<W>(write));
    }

    /// Appends the record's reply text, made by `write(e)` only when it changed since it was last made, or
    /// when the text shows more than the record and `stamp` says that changed.
    template <class W>
    void appendText(std::string& out, const E& e, W&& write) const
    {
        appendText(out, e, {}, std::forward<W>(write));
    }
    template <class W>
    void appendText(std::string& out, const E& e, std::string_view stamp, W&& write) const
    {
        texts_.append(out, keyOf(e), stamp, [&] { return write(e); });
    }

    // Changing one record.
    void push_back(E e)
    {
        items_.push_back(std::move(e));
        membership_ = freshMembership();
        mark(keyOf(items_.back()));
    }
    E& back()
    {
        mark(keyOf(items_.back()));
        return items_.back();
    }
    E& operator[](std::size_t i)
    {
        mark(keyOf(items_[i]));
        return items_[i];
    }
    /// The record itself, to change it.
    E& touch(const E& e)
    {
        mark(keyOf(e));
        return items_[static_cast<std::size_t>(&e - items_.data())];
    }
    /// Calls `f` on every record; each for which it returns true is marked.
    template <class F>
    bool changeEach(F&& f)
    {
        bool any = false;
        for (E& e : items_)
            if (f(e)) {
                mark(keyOf(e));
                any = true;
            }
        return any;
    }
    template <class P>
    friend std::size_t erase_if(Records& r, P&& pred)
    {
        const auto from = std::remove_if(r.items_.begin(), r.items_.end(), [&](const E& e) {
            if (!pred(std::as_const(e)))
                return false;
            r.removed_.push_back(keyOf(e));
            r.texts_.drop(r.removed_.back());
            return true;
        });
        const auto n = static_cast<std::size_t>(r.items_.end() - from);
        r.items_.erase(from, r.items_.end());
        if (n > 0)
            r.membership_ = freshMembership();
        return n;
    }

    // Changing any record: all are marked.
    std::vector<E>& all()
    {
        all_ = true;
        texts_.clear();
        membership_ = freshMembership(); // the caller may add or remove
        return items_;
    }
    template <class... A>
    E& emplace_back(A&&... args)
    {
        return all().emplace_back(std::forward<A>(args)...);
    }
    iterator erase(const_iterator at) { return all().erase(at); }
    iterator erase(const_iterator from, const_iterator to) { return all().erase(from, to); }

    // The marks, for the save.
    bool allChanged() const { return all_; }
    const std::vector<std::string>& changedKeys() const { return changed_; }
    const std::vector<std::string>& removedKeys() const { return removed_; }
    bool hasChanges() const { return all_ || !changed_.empty() || !removed_.empty(); }
    void clearMarks()
    {
        all_ = false;
        changed_.clear();
        seen_.clear();
        removed_.clear();
    }
    ListCheckpoint checkpoint() const { return {all_, changed_.size(), removed_.size()}; }
    void rollback(const ListCheckpoint& c)
    {
        all_ = c.all;
        for (std::size_t i = c.changed; i < changed_.size(); ++i)
            seen_.erase(changed_[i]);
        changed_.resize(c.changed);
        removed_.resize(c.removed);
    }

private:
    void mark(std::string key)
    {
        texts_.drop(key);
        if (all_)
            return;
        if (seen_.insert(key).second)
            changed_.push_back(std::move(key));
    }

    std::vector<E> items_;
    bool all_ = false;
    std::vector<std::string> changed_; // in the order first marked: new records keep their order
    std::unordered_set<std::string> seen_;
    std::vector<std::string> removed_;
    std::uint64_t membership_ = freshMembership();
    TextCache texts_;
};

} // namespace pindrel::engine
