#pragma once
// A record kept in the engine's state together with the project it belongs to.

#include "records/json/JsonRead.h"
#include "records/json/JsonWrite.h"
#include "records/json/Timestamp.h"

#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace pindrel::engine {

template <class R>
struct Entry {
    std::string project;
    R record;
    /// When the engine first kept it; absent in state written before it was recorded.
    std::optional<Timestamp> createdAt;

    static Entry fromJson(const json::Object& o)
    {
        return {o.req<std::string>("project"), o.req<R>("record"), o.opt<Timestamp>("created_at")};
    }
    json::Json toJson() const
    {
        json::Json j = json::Json::object();
        json::put(j, "project", project);
        json::put(j, "record", record);
        json::put(j, "created_at", createdAt);
        return j;
    }
};

/// The entry whose record has the id, or null. Found in a list that may change, the entry is marked
/// as changed (and only it).
template <class L, class Id>
auto* findById(L& entries, const std::string& id, Id idOf)
{
    using E = typename std::remove_const_t<L>::value_type;
    using Found = std::conditional_t<std::is_const_v<L>, const E*, E*>;
    for (const auto& e : std::as_const(entries))
        if (idOf(e) == id) {
            if constexpr (std::is_const_v<L>)
                return static_cast<Found>(&e);
            else
                return static_cast<Found>(&entries.touch(e));
        }
    return static_cast<Found>(nullptr);
}

} // namespace pindrel::engine
