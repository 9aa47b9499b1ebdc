/*
 * Loads the engine's state from a JSON file and the journal of later changes beside it, and clears
 * both out of the way afterwards. The state file names the id of its journal; read() replays the
 * journal's entries over the decoded state only when the journal's header carries that id. Reading
 * alters neither file: moveAside() renames them, and removeLeftovers() deletes temporary files
 * with matching names.
 */
#include "engine/state/LegacyState.h"

#include "engine/state/AsideName.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace pindrel::engine {
namespace {

constexpr const char* kFileName = "engine-state.json";
constexpr const char* kJournalName = "engine-state.journal";
constexpr const char* kJournalMagic = "pindrel-state-journal 1 ";

std::string reason() { return std::strerror(errno); }

// The bytes of a file; nullopt when there is none.
std::optional<std::string> contentOf(const std::string& path, const char* what)
{
    struct stat info {};
    // Only a missing file counts as none. Other failures go on to the stream, which cannot open
    // the file either, and end in the exception.
    if (::stat(path.c_str(), &info) != 0 && errno == ENOENT)
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    // For an empty file this sets the fail bit on bytes and not on in, so the result is an empty
    // string and no error.
    if (in)
        bytes << in.rdbuf();
    if (!in || in.bad())
        throw std::runtime_error(std::string(what) + " " + path + " could not be read");
    return std::move(bytes).str();
}

// FNV-1a, as the old journal wrote it beside every entry.
std::uint64_t checksum(const char* data, std::size_t size)
{
    std::uint64_t h = 14695981039346656037ull;
    for (std::size_t i = 0; i < size; ++i) {
        h ^= static_cast<unsigned char>(data[i]);
        h *= 1099511628211ull;
    }
    return h;
}

// The whole entries of a journal that follows the state file `id`, oldest first.
std::vector<std::string> journalEntries(const std::string& bytes, const std::string& id)
{
    const std::string header = kJournalMagic + id + "\n";
    // An empty id stands for a state file that names no journal, so it must match nothing,
    // whatever the header says.
    if (id.empty() || bytes.compare(0, header.size(), header) != 0)
        return {};
    std::vector<std::string> entries;
    std::size_t at = header.size();
    for (;;) {
        const std::size_t lineEnd = bytes.find('\n', at);
        if (lineEnd == std::string::npos)
            break;
        unsigned long long length = 0;
        unsigned long long sum = 0;
        char tail = 0;
        const std::string line = bytes.substr(at, lineEnd - at);
        if (std::sscanf(line.c_str(), "%llu %llx%c", &length, &sum, &tail) != 2)
            break;
        const std::size_t body = lineEnd + 1;
        if (length > bytes.size() - body || bytes.size() - body - length < 1 || bytes[body + length] != '\n')
            break;
        // The length only shows that enough bytes are there; the sum shows they are the ones
        // written. Reading ends at the first mismatch, because later entries build on earlier
        // ones.
        if (checksum(bytes.data() + body, length) != sum)
            break;
        entries.push_back(bytes.substr(body, length));
        at = body + length + 1;
    }
    return entries;
}

// The state file as written: the state and the journal that follows it.
struct SavedState {
    EngineState state;
    std::string journal;

    static SavedState fromJson(const json::Object& o)
    {
        return {EngineState::fromJson(o), o.opt<std::string>("journal").value_or("")};
    }
};

// Matches names as mkostemp makes them, with six letters or digits after the dot:
// engine-state.json.a1B2c3 fits, engine-state.json.a1B2c and engine-state.json.a1-2c3 do not.
bool isTemporaryOf(const std::string& name, const char* of)
{
    const std::string prefix = std::string(of) + ".";
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (std::size_t i = prefix.size(); i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

} // namespace

LegacyState::LegacyState(std::string folder) : folder_(std::move(folder)) {}

std::string LegacyState::path() const { return folder_ + "/" + kFileName; }

std::string LegacyState::journalPath() const { return folder_ + "/" + kJournalName; }

bool LegacyState::exists() const
{
    struct stat info {};
    // Because lstat does not follow links, a symbolic link counts as existing even when its target
    // is gone.
    return ::lstat(path().c_str(), &info) == 0;
}

EngineState LegacyState::read() const
{
    const auto bytes = contentOf(path(), "the state file");
    // Without a state file the result is a default state, and a journal lying there alone is not
    // read.
    if (!bytes)
        return {};
    SavedState saved = json::decode<SavedState>(*bytes);
    if (const auto journal = contentOf(journalPath(), "the state journal")) {
        for (const std::string& entry : journalEntries(*journal, saved.journal)) {
            const json::ParserUse use;
            const json::Value root(json::parseDocument(entry));
            // An entry that does not decode throws out of here, so a half-replayed state is never
            // returned.
            saved.state.applyChanges(root.object());
        }
    }
    // The result carries no marks, so storing it elsewhere takes changes(true); plain changes()
    // would give no lists.
    saved.state.clearMarks();
    return std::move(saved.state);
}

LegacyState::MovedAside LegacyState::moveAside(const std::string& suffix) const
{
    const std::string aside = asideName(path(), suffix);
    // The state file goes first: if it cannot be moved, the journal stays beside it and the pair
    // can still be read together.
    if (::rename(path().c_str(), aside.c_str()) != 0)
        return {std::nullopt, reason(), std::nullopt};
    std::optional<std::string> journal = asideName(journalPath(), suffix);
    // A failure here is no error for the caller, as there may be no journal at all; the result
    // then just names none.
    if (::rename(journalPath().c_str(), journal->c_str()) != 0)
        journal.reset();
    return {aside, {}, journal};
}

void LegacyState::removeLeftovers() const
{
    if (DIR* dir = ::opendir(folder_.c_str())) {
        // The names are relative to the open folder, hence unlinkat with its descriptor. A file
        // that cannot be deleted is passed over.
        while (const dirent* e = ::readdir(dir))
            if (isTemporaryOf(e->d_name, kFileName) || isTemporaryOf(e->d_name, kJournalName))
                ::unlinkat(::dirfd(dir), e->d_name, 0);
        ::closedir(dir);
    }
}

} // namespace pindrel::engine
