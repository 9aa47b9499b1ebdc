#pragma once

#include "records/mapping/TablePair.h"

#include <vector>

namespace pindrel {

/// The table pairs of one plan or preview, in the engine's order. It travels in request bodies as written
/// by `toJson`. No equality: screens compare its pairs.
struct Mapping {
    std::vector<TablePair> pairs;

    static Mapping fromJson(const json::Object& o);
    json::Json toJson() const;
};

} // namespace pindrel
