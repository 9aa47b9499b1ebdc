#pragma once
// Writing request bodies and records: nlohmann ordered_json, keys in the record's order, absent
// optional values left out (never written as null).

#include "records/json/JsonRead.h"
#include "records/json/Timestamp.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace pindrel::json {

using Json = nlohmann::ordered_json;

template <class T>
Json write(const T& value);

template <class T>
concept WritableRecord = requires(const T& t) {
    { t.toJson() } -> std::same_as<Json>;
};

template <class T>
Json write(const T& value)
{
    if constexpr (std::is_same_v<T, Timestamp>)
        return formatTimestamp(value);
    else if constexpr (WireEnum<T>)
        return std::string(toText(value));
    else if constexpr (IsVector<T>::value) {
        Json array = Json::array();
        for (const auto& element : value)
            array.push_back(write(element));
        return array;
    } else if constexpr (WritableRecord<T>)
        return value.toJson();
    else
        return Json(value);
}

/// Sets `key` to `value`.
template <class T>
void put(Json& object, const char* key, const T& value)
{
    object[key] = write(value);
}

/// Sets `key` only when the optional value is present.
template <class T>
void put(Json& object, const char* key, const std::optional<T>& value)
{
    if (value)
        object[key] = write(*value);
}

/// Compact text of a JSON value; throws nlohmann's error on text that is not valid UTF-8.
inline std::string dump(const Json& value) { return value.dump(); }

} // namespace pindrel::json
