#pragma once

#include "records/json/JsonRead.h"
#include "records/json/JsonWrite.h"

#include <cstdint>
#include <string>

namespace pindrel {

/// One notice waiting to be delivered; identified by `id`.
struct Notice {
    std::int64_t id = 0;
    std::string projectID;
    std::string projectName;
    std::string runID;
    /// The kind of event ("test" for a test notice).
    std::string kind;
    /// The outcome it reports, in the engine's words.
    std::string state;
    std::string title;
    std::string body;
    Timestamp createdAt;

    bool operator==(const Notice&) const = default;

    static Notice fromJson(const json::Object& o);
    json::Json toJson() const;
};

} // namespace pindrel
