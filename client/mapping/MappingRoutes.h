#pragma once

#include "client/core/DaemonClient.h"
#include "records/mapping/Mapping.h"
#include "records/mapping/MappingPreview.h"

#include <stop_token>
#include <string>

namespace pindrel {

/// The engine's proposed mapping for two endpoints.
MappingPreview previewMapping(const DaemonClient& client, const std::string& sourceConnectionID,
                              const std::string& sourceDatabase, const std::string& targetConnectionID,
                              const std::string& targetDatabase, std::stop_token stop = {});

/// The engine's check of an edited mapping.
MappingPreview checkMapping(const DaemonClient& client, const Mapping& mapping, const std::string& sourceConnectionID,
                            const std::string& sourceDatabase, const std::string& targetConnectionID,
                            const std::string& targetDatabase, std::stop_token stop = {});

} // namespace pindrel
