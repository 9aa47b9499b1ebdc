#pragma once
// The engine's data key in the user's keyring (Secret Service, attributes service and account).

#include <string>

namespace pindrel::platform {

inline constexpr const char* kDataKeyAccount = "data-key";

/// Deletes every unlocked keyring item with service = the application id and account "data-key" over
/// the session bus. True when at least one was deleted and none failed; a missing item, a locked one
/// (it would need a prompt) or no Secret Service gives false. Blocks on the bus: call it off the GUI thread.
bool deleteDataKey(const std::string& service);

} // namespace pindrel::platform
