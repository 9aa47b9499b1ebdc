#pragma once
// Hashing of value records: fields combined in declared order; an optional adds a presence marker and
// then its value, a list its length and then each element.

#include <cstddef>
#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

namespace pindrel::hashing {

inline void mix(std::size_t& seed, std::size_t h)
{
    seed ^= h + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

template <class T>
void add(std::size_t& seed, const T& value);
template <class T>
void add(std::size_t& seed, const std::optional<T>& value);
template <class T>
void add(std::size_t& seed, const std::vector<T>& values);

template <class T>
void add(std::size_t& seed, const T& value)
{
    if constexpr (std::is_enum_v<T>)
        mix(seed, std::hash<std::underlying_type_t<T>>{}(static_cast<std::underlying_type_t<T>>(value)));
    else
        mix(seed, std::hash<T>{}(value));
}

template <class T>
void add(std::size_t& seed, const std::optional<T>& value)
{
    mix(seed, value ? 1 : 0);
    if (value)
        add(seed, *value);
}

template <class T>
void add(std::size_t& seed, const std::vector<T>& values)
{
    mix(seed, values.size());
    for (const T& value : values)
        add(seed, value);
}

template <class... Fields>
std::size_t of(const Fields&... fields)
{
    std::size_t seed = 0;
    (add(seed, fields), ...);
    return seed;
}

} // namespace pindrel::hashing
