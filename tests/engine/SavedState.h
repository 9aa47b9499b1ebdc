#pragma once
// The state an engine saved, read and edited straight in its database, as a user or a crash would
// leave it.

#include <csignal>
#include <string>
#include <sys/resource.h>

namespace pindrel::test {

std::string databasePath(const std::string& stateDir);
/// Every record and value the database holds, as one text (the write-ahead log included).
std::string savedText(const std::string& stateDir);
/// Sets one field (a JSON path such as "$.record.next_due_at") of a saved record to a text.
void setSavedField(const std::string& stateDir, const std::string& list, const std::string& key,
                   const std::string& path, const std::string& text);
/// Sizes and change times of the database and its log: equal when nothing was written.
std::string writeMark(const std::string& stateDir);

/// Files beyond this size cannot be written by this process while it lives: a full disk for the state.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, SIG_IGN); // the write fails with EFBIG instead of ending the process
        rlimit limited = previous_;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &previous_); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
};

} // namespace pindrel::test
