#pragma once
// What every exchange with the engine's socket shares, blocking or driven by an event loop: the checks
// that the socket and its peer belong to this user, and the failures each step reports.

#include "client/core/DaemonError.h"

#include <sys/un.h>

#include <cstddef>
#include <string>

namespace pindrel::enginesocket {

[[noreturn]] void unreachable(const std::string& path, std::string why);
/// The time-out, reported in whole seconds.
[[noreturn]] void timedOut(double timeoutSeconds);
/// A reply longer than `maxReplyBytes`.
[[noreturn]] void tooLarge(std::size_t maxReplyBytes);

/// The continuous clock, in seconds: a time-out keeps counting while the machine sleeps.
double bootSeconds();

/// Throws `unreachable` unless `path` is a socket owned by this user (a symbolic link is refused).
void checkPath(const std::string& path);
/// The address to connect to; throws `unreachable` when the path does not fit.
sockaddr_un address(const std::string& path);
/// A new non-blocking, close-on-exec stream socket; throws `unreachable`.
int openSocket(const std::string& path);
/// Throws `unreachable` unless the connected peer runs as this user.
void checkPeer(int fd, const std::string& path);

} // namespace pindrel::enginesocket
