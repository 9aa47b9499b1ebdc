#pragma once
// Where the engine may write files a request names (scripts, exports): absolute paths inside the
// user's home, decided on canonical paths, written 0600, whole, and never through a symbolic link at the end.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pindrel::engine {

/// The file to write for `path`: its canonical folder and its name. A path that is not absolute, holds a
/// ".." segment, names no file, or whose folder is missing or outside the home is a bad request (400);
/// `what` names the file in the message ("script").
std::filesystem::path checkedFilePath(const std::string& path, std::string_view what);

/// The folder `path` as it will be written to (canonical as far as it exists). A path that is not
/// absolute, holds a ".." segment or lies outside the home is a bad request (400).
std::filesystem::path checkedFolder(const std::string& path);

/// `checkedFolder`, created 0700 where it is missing and checked again once it exists.
std::filesystem::path preparedFolder(const std::string& path);

/// `text` as one file or folder name: separators and control characters replaced, never "." or "..".
std::filesystem::path safeName(std::string_view text);

/// Writes `bytes` as the whole content of the file, created 0600, put in place only once whole (see
/// `WholeFiles`); the problem when it could not.
std::optional<std::string> writePrivateFile(const std::filesystem::path& path, std::string_view bytes);

/// Whether `path` is the home folder or inside it (both canonical).
bool insideHome(const std::filesystem::path& path);

} // namespace pindrel::engine
