#pragma once

#include "records/json/JsonRead.h"

#include <array>
#include <cstddef>

namespace pindrel {

/// Every case of an enumeration with raw values, in declared order (the order pickers show).
template <json::WireEnum E>
constexpr auto allCases()
{
    constexpr auto& names = json::EnumNames<E>::names;
    std::array<E, names.size()> cases{};
    for (std::size_t i = 0; i < names.size(); ++i)
        cases[i] = names[i].first;
    return cases;
}

} // namespace pindrel
