#pragma once

#include "client/connections/ConnectionValidation.h"

#include <string>
#include <vector>

namespace pindrel {

/// The result of probing a draft or validating a saved connection.
struct ProbeOutcome {
    ConnectionValidation validation;
    /// The database names the engine saw on the server, in the reply's order; empty when it had none.
    std::vector<std::string> databases;

    bool operator==(const ProbeOutcome&) const = default;
};

} // namespace pindrel
