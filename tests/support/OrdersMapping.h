#pragma once
// The mapping end-to-end tests plan against the stand-in engine: its catalogue's orders table, paired by name,
// keyed on id.

#include "records/mapping/Mapping.h"

#include <string>

namespace pindrel::test {

inline Mapping ordersMapping()
{
    const auto column = [](const std::string& name, bool key) {
        ColumnPair c;
        c.sourceColumn = name;
        c.targetColumn = name;
        c.included = true;
        c.key = key;
        return c;
    };
    TablePair orders;
    orders.sourceTable = "orders";
    orders.targetTable = "orders";
    orders.selected = true;
    orders.columns = {column("id", true), column("customer", false), column("total", false)};
    Mapping mapping;
    mapping.pairs = {orders};
    return mapping;
}

} // namespace pindrel::test
