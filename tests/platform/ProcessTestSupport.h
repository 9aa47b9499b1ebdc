/*
 * Writes small shell scripts into a temporary directory, reads back the files they leave, and
 * tells whether a process id is still in the process table.
 */
#pragma once

#include <QTemporaryDir>

#include <signal.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>

namespace pindrel::test {

inline std::string script(const QTemporaryDir& dir, const std::string& name, const std::string& body)
{
    const std::string path = dir.path().toStdString() + "/" + name;
    // The unnamed stream closes at the end of this statement, so the script is complete before it
    // is made executable.
    std::ofstream(path, std::ios::trunc) << "#!/bin/sh\n" << body << "\n";
    ::chmod(path.c_str(), 0700);
    return path;
}

inline std::string slurp(const std::string& path)
{
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

/// Exists and has not been reaped (a zombie still counts).
inline bool processExists(pid_t pid) { return pid > 0 && ::kill(pid, 0) == 0; }

} // namespace pindrel::test
