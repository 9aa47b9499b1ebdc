#pragma once

#include "client/connections/DaemonConnection.h"

#include <string>
#include <vector>

namespace pindrel {

/// The result of saving an existing connection.
struct SavedConnection {
    DaemonConnection connection;
    /// The database names the engine saw on the server; empty when the reply had none.
    std::vector<std::string> databases;

    bool operator==(const SavedConnection&) const = default;
};

} // namespace pindrel
