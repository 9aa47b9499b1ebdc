#pragma once

#include "records/plans/SampleValue.h"

#include <optional>
#include <string>
#include <vector>

namespace pindrel {

/// The engine's answer to evaluating a column expression against one source row. No equality.
struct ExpressionResult {
    bool ok = false;
    /// None for SQL NULL or when the expression failed.
    std::optional<std::string> result;
    std::optional<std::string> error;
    /// The input row, in the engine's order.
    std::optional<std::vector<SampleValue>> sample;
    bool rowFound = false;

    /// The expression evaluated to SQL NULL.
    bool isNull() const { return ok && !result; }

    static ExpressionResult fromJson(const json::Object& o);
    json::Json toJson() const;
};

} // namespace pindrel
