/*
 * Moves the engine's kept records between memory, JSON and database rows, and tracks which of them
 * changed. Work that covers the whole set of lists goes through forEachList, so names and order
 * come from one place. The non-const lookups mark what they return as changed, and changes() turns
 * the marks into a StateSave. Both fromJson() and read() end by clearing the marks, since what
 * they loaded is already stored; applyChanges() replays recorded changes over a state loaded
 * earlier and leaves the marks to its caller.
 */
#include "engine/state/EngineState.h"

#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace pindrel::engine {

ProjectSettings ProjectSettings::fromJson(const json::Object& o)
{
    ProjectSettings s;
    s.project = o.req<std::string>("project");
    s.notifications = o.opt<NotificationSettings>("notifications");
    s.exportRoot = o.opt<std::string>("export_root");
    return s;
}

json::Json ProjectSettings::toJson() const
{
    json::Json j = json::Json::object();
    json::put(j, "project", project);
    json::put(j, "notifications", notifications);
    json::put(j, "export_root", exportRoot);
    return j;
}

DaemonProject* EngineState::project(const std::string& id)
{
    // The search goes through a const view so that passing over a record marks nothing; only the
    // match is touched, and it counts as changed even when the caller then leaves it alone.
    for (const auto& p : std::as_const(projects))
        if (p.id == id)
            return &projects.touch(p);
    return nullptr;
}

Entry<DaemonConnection>* EngineState::connection(const std::string& id)
{
    // The const overload does the search without marking. Code that only reads should hold a const
    // state, or each lookup puts the record into the next save.
    const auto* found = std::as_const(*this).connection(id);
    return found ? &connections.touch(*found) : nullptr;
}

const Entry<DaemonConnection>* EngineState::connection(const std::string& id) const
{
    return findById(connections, id, [](const auto& e) { return e.record.id; });
}

Entry<SavedPlan>* EngineState::plan(const std::string& id)
{
    const auto* found = std::as_const(*this).plan(id);
    return found ? &plans.touch(*found) : nullptr;
}

const Entry<SavedPlan>* EngineState::plan(const std::string& id) const
{
    return findById(plans, id, [](const auto& e) { return e.record.id; });
}

ProjectSettings& EngineState::settingsOf(const std::string& project)
{
    for (const auto& s : std::as_const(settings))
        if (s.project == project)
            return settings.touch(s);
    // The new settings carry only the project, and from then on they are a record in the list that
    // gets saved even if the caller sets nothing.
    settings.push_back(ProjectSettings{project, std::nullopt, std::nullopt});
    return settings.back();
}

EngineState EngineState::fromJson(const json::Object& o)
{
    EngineState s;
    s.forEachList([&](const char* name, auto& list) {
        using E = typename std::decay_t<decltype(list)>::value_type;
        list = o.req<std::vector<E>>(name);
    });
    s.nextNoticeID = o.req<std::int64_t>("next_notice_id");
    s.channel = o.req<NotificationChannel>("channel");
    s.clearMarks();
    return s;
}

json::Json EngineState::toJson() const
{
    json::Json j = json::Json::object();
    forEachList([&](const char* name, const auto& list) { json::put(j, name, list.items()); });
    json::put(j, "next_notice_id", nextNoticeID);
    json::put(j, "channel", channel);
    return j;
}

namespace {

/// One list's part of a change: every record, or those changed and the keys of those removed.
template <class E>
struct ListChanges {
    // When present it replaces the list outright, and the other two fields are not looked at.
    std::optional<std::vector<E>> all;
    std::vector<E> put;
    std::vector<std::string> drop;

    static ListChanges fromJson(const json::Object& o)
    {
        // A missing "put" or "drop" reads as empty, so an entry needs to name only what it
        // changes.
        return {o.opt<std::vector<E>>("all"), o.opt<std::vector<E>>("put").value_or(std::vector<E>{}),
                o.opt<std::vector<std::string>>("drop").value_or(std::vector<std::string>{})};
    }
};

} // namespace

bool EngineState::hasChanges()
{
    bool any = false;
    // The walk cannot stop early, but once one list reports a change the remaining ones are no
    // longer asked.
    forEachList([&](const char*, const auto& list) { any = any || list.hasChanges(); });
    return any;
}

// The marks stay as they are, so a save that fails can be built again; the caller clears them once
// the rows are stored.
StateSave EngineState::changes(bool whole) const
{
    StateSave save;
    forEachList([&](const char* name, const auto& list) {
        if (!whole && !list.hasChanges())
            return;
        StateSave::List part;
        part.name = name;
        const auto row = [&](const auto& e) {
            // With the replace handler, invalid UTF-8 in a record is written as the replacement
            // character; the default handler would throw and stop the save.
            return StateSave::Row{list.keyOf(e), json::write(e).dump(-1, ' ', false, json::Json::error_handler_t::replace)};
        };
        if (whole || list.allChanged()) {
            part.whole = true;
            part.put.reserve(list.size());
            for (const auto& e : list)
                part.put.push_back(row(e));
        } else {
            // Removed first: a record removed and added again goes last, as it does in the list.
            part.drop = list.removedKeys();
            // One pass over the list finds every changed record still in it, in list order.
            std::unordered_set<std::string_view> changed(list.changedKeys().begin(), list.changedKeys().end());
            // Holds its own copies, because keyOf builds a new string for each record.
            std::unordered_set<std::string> found;
            for (const auto& e : list) {
                std::string key = list.keyOf(e);
                if (changed.count(key) > 0) {
                    part.put.push_back(row(e));
                    found.insert(std::move(key));
                }
            }
            // A changed key that no record in the list carries belongs to a record that has since
            // gone. With a and b marked and only a still listed, a goes into put and b into drop.
            for (const auto& key : list.changedKeys())
                if (found.count(key) == 0)
                    part.drop.push_back(key);
        }
        save.lists.push_back(std::move(part));
    });
    json::Json values = json::Json::object();
    json::put(values, "next_notice_id", nextNoticeID);
    json::put(values, "channel", channel);
    // One row holds both small values under the key "engine", which read() looks up again; it is
    // written even when no list changed.
    save.values.emplace_back("engine", values.dump(-1, ' ', false, json::Json::error_handler_t::replace));
    return save;
}

namespace {

struct SmallValues {
    std::int64_t nextNoticeID = 1;
    NotificationChannel channel;

    static SmallValues fromJson(const json::Object& o)
    {
        return {o.req<std::int64_t>("next_notice_id"), o.req<NotificationChannel>("channel")};
    }
};

} // namespace

EngineState EngineState::read(StateDatabase& db)
{
    EngineState s;
    const json::ParserUse use;
    s.forEachList([&](const char* name, auto& list) {
        using E = typename std::decay_t<decltype(list)>::value_type;
        std::vector<E> items;
        for (const std::string& body : db.rows(name)) {
            const json::Value root(json::parseDocument(body));
            items.push_back(json::read<E>(root));
        }
        list = std::move(items);
    });
    // Without that row the defaults stay: notice ids start at 1 and the channel is a default one.
    if (const auto values = db.value("engine")) {
        SmallValues v = json::decode<SmallValues>(*values);
        s.nextNoticeID = v.nextNoticeID;
        s.channel = std::move(v.channel);
    }
    s.clearMarks();
    return s;
}

// Entries must be applied oldest first, each on the result of the one before. Lists are updated as
// they are decoded, so a caller that gets an exception must discard the state.
void EngineState::applyChanges(const json::Object& o)
{
    forEachList([&](const char* name, auto& list) {
        using E = typename std::decay_t<decltype(list)>::value_type;
        auto part = o.opt<ListChanges<E>>(name);
        if (!part)
            return;
        if (part->all) {
            list = std::move(*part->all);
            return;
        }
        // Drops come before puts, so a key in both moves to the end. For a, b, c with drop b and
        // put b, c, the drop leaves a, c; b is then appended and c replaced where it stands,
        // giving a, c, b.
        if (!part->drop.empty()) {
            const std::unordered_set<std::string> dropped(part->drop.begin(), part->drop.end());
            erase_if(list, [&](const E& e) { return dropped.count(list.keyOf(e)) > 0; });
        }
        if (part->put.empty())
            return;
        // Built after the drops, since removing records shifts the positions it stores.
        std::unordered_map<std::string, std::size_t> at;
        for (std::size_t i = 0; i < list.size(); ++i)
            at.emplace(list.keyOf(list.items()[i]), i);
        for (E& e : part->put) {
            if (auto it = at.find(list.keyOf(e)); it != at.end()) {
                list[it->second] = std::move(e);
            } else {
                // The key is taken before the record is moved from, and the size before the append
                // is the new record's position. A second put with the same key then replaces this
                // record.
                at.emplace(list.keyOf(e), list.size());
                list.push_back(std::move(e));
            }
        }
    });
    nextNoticeID = o.req<std::int64_t>("next_notice_id");
    channel = o.req<NotificationChannel>("channel");
}

void EngineState::clearMarks()
{
    forEachList([](const char*, auto& list) { list.clearMarks(); });
}

EngineState::Checkpoint EngineState::checkpoint()
{
    Checkpoint c;
    std::size_t i = 0;
    // Slots are filled in eachList order, which rollback() relies on to match them up. A list
    // added there also needs a larger Checkpoint array.
    forEachList([&](const char*, const auto& list) { c[i++] = list.checkpoint(); });
    return c;
}

void EngineState::rollback(const Checkpoint& c)
{
    std::size_t i = 0;
    forEachList([&](const char*, auto& list) { list.rollback(c[i++]); });
}

} // namespace pindrel::engine
