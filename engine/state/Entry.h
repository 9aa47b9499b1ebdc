#pragma once
// A record kept in the engine's state together with the project it belongs to.

#include "records/json/JsonRead.h"
#include "records/json/JsonWrite.h"
#include "records/json/Timestamp.h"

#include <optional>

#include <string>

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

/// The entry whose record has the id, or null.
template <class E, class Id>
auto* findById(std::vector<E>& entries, const std::string& id, Id idOf)
{
    for (auto& e : entries)
        if (idOf(e) == id)
            return &e;
    return static_cast<E*>(nullptr);
}

} // namespace pindrel::engine
