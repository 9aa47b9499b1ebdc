#pragma once

#include "records/json/JsonRead.h"
#include "records/json/JsonWrite.h"

#include <string>

namespace pindrel {

/// One entry of the engine's effective configuration; identified by its key, which need not be unique.
struct ConfigEntry {
    /// An environment-style name such as "PINDREL_STATE_DIR".
    std::string key;
    std::string value;
    /// Where the engine took the value from.
    std::string source;
    std::string kind;

    const std::string& id() const { return key; }
    bool operator==(const ConfigEntry&) const = default;

    static ConfigEntry fromJson(const json::Object& o);
    json::Json toJson() const;
};

} // namespace pindrel
