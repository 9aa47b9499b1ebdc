/*
 * Loops over write until the whole buffer is out; an empty buffer succeeds without a call.
 */
#include "engine/state/WriteAll.h"

#include <cerrno>
#include <unistd.h>

namespace pindrel::engine {

bool writeAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A zero return does not set errno, which the caller reads after false.
            if (n == 0)
                errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace pindrel::engine
