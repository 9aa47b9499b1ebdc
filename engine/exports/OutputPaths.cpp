/*
 * Turns a path given as text into one that may be written, or ends in badRequest. The shape is
 * checked on the text first, then links are resolved, and only the resolved folder is compared
 * with the home, because a link can make a path that looks inside lead elsewhere. Callers must
 * write to the returned path, not to the text they passed in.
 */
#include "engine/exports/OutputPaths.h"

#include "engine/exports/WholeFiles.h"
#include "engine/routing/Reply.h"

#include "platform/paths/Paths.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pindrel::engine {
namespace fs = std::filesystem;
namespace {

void checkShape(const std::string& path, std::string_view what)
{
    const fs::path p(path);
    if (path.empty() || !p.is_absolute())
        badRequest("The " + std::string(what) + " path must be absolute: \"" + path + "\".");
    for (const auto& segment : p)
        if (segment == "..")
            badRequest("The " + std::string(what) + " path must not hold a \"..\" segment: \"" + path + "\".");
}

[[noreturn]] void outsideHome(std::string_view what)
{
    badRequest("The " + std::string(what) + " must be inside your home folder.");
}

} // namespace

bool insideHome(const fs::path& path)
{
    std::error_code ec;
    const fs::path home = fs::weakly_canonical(platform::homeFolder(), ec);
    // With "/" as the home every path would lie inside it, so that counts as having no home.
    if (ec || home.empty() || home == home.root_path())
        return false;
    // Compares whole path elements, so /home/ann2 is not inside /home/ann, as a plain text prefix
    // would have it.
    auto [h, p] = std::mismatch(home.begin(), home.end(), path.begin(), path.end());
    return h == home.end();
}

fs::path checkedFilePath(const std::string& path, std::string_view what)
{
    checkShape(path, what);
    const fs::path p(path);
    const fs::path name = p.filename();
    if (name.empty() || name == ".")
        badRequest("The " + std::string(what) + " path must name a file: \"" + path + "\".");
    std::error_code ec;
    const fs::path folder = fs::canonical(p.parent_path(), ec);
    if (ec || !fs::is_directory(folder))
        badRequest("The folder \"" + p.parent_path().string() + "\" does not exist.");
    if (!insideHome(folder))
        outsideHome(what);
    // The name is joined unresolved, so a link there is still visible to WholeFiles::add, which
    // refuses it.
    return folder / name;
}

fs::path checkedFolder(const std::string& path)
{
    checkShape(path, "export folder");
    std::error_code ec;
    const fs::path folder = fs::weakly_canonical(fs::path(path), ec);
    if (ec || !insideHome(folder))
        outsideHome("export folder");
    return folder;
}

fs::path preparedFolder(const std::string& path)
{
    fs::path folder = checkedFolder(path);
    std::error_code ec;
    fs::path built;
    // Goes down one level at a time, so that each folder it creates gets mode 0700.
    for (const auto& segment : folder) {
        built /= segment;
        if (fs::is_directory(built))
            continue;
        // EEXIST is let through because another process may have made the folder since the check
        // above; if a file has that name, a later step fails.
        if (::mkdir(built.c_str(), 0700) != 0 && errno != EEXIST)
            badRequest("The folder \"" + built.string() + "\" could not be created: " + std::strerror(errno) + ".");
    }
    // Checked again on the folder as it now is: nothing on the way may have led out of the home.
    folder = fs::canonical(folder, ec);
    if (ec || !fs::is_directory(folder))
        badRequest("\"" + path + "\" is not a folder.");
    if (!insideHome(folder))
        outsideHome("export folder");
    return folder;
}

fs::path safeName(std::string_view text)
{
    std::string out;
    for (const char c : text)
        out += (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) ? '_' : c;
    // An empty text becomes "_" and ".." becomes "_..".
    if (out.empty() || out == "." || out == "..")
        out = "_" + out;
    return fs::path(out);
}

std::optional<std::string> writePrivateFile(const fs::path& path, std::string_view bytes)
{
    WholeFiles file;
    if (auto problem = file.add(path, bytes))
        return problem;
    return file.commit();
}

} // namespace pindrel::engine
