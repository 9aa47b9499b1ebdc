/*
 * Lays out a zip archive in one string: for each entry a local header, its name and its bytes,
 * then the central directory and the end record. The directory grows in a second string during the
 * same loop, as each of its records repeats the local header's fields and adds the offset where
 * the entry began. Numbers go out low byte first, whatever the host's byte order.
 */
#include "engine/exports/ZipArchive.h"

#include <zlib.h>

#include <cstdint>
#include <stdexcept>

namespace pindrel::engine {
namespace {

void u16(std::string& out, std::uint32_t v)
{
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>((v >> 8) & 0xff);
}

void u32(std::string& out, std::uint32_t v)
{
    u16(out, v & 0xffff);
    u16(out, v >> 16);
}

// 1 January 2026, midnight, in MS-DOS form: entries carry no meaningful time.
constexpr std::uint32_t kDosTime = 0;
// Years since 1980 start at bit 9, the month at bit 5 and the day at bit 0: 46 * 512 + 32 + 1 =
// 23585.
constexpr std::uint32_t kDosDate = ((2026 - 1980) << 9) | (1 << 5) | 1;
// UTF-8 names.
constexpr std::uint32_t kFlags = 1 << 11;

} // namespace

std::string storedZip(const std::vector<std::pair<std::string, std::string>>& entries)
{
    std::string out;
    std::string directory;
    for (const auto& [name, content] : entries) {
        // The value 0xffffffff is refused too, since zip reserves it to mean that the real number
        // is in the 64-bit extension.
        if (content.size() >= 0xffffffffu || out.size() >= 0xffffffffu || name.size() > 0xffff)
            throw std::length_error("the archive is too large for a zip without its 64-bit extension");
        // Taken before the header is appended, because the directory must point at the header's
        // first byte.
        const auto offset = static_cast<std::uint32_t>(out.size());
        const auto crc = static_cast<std::uint32_t>(
            crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(content.data()), static_cast<uInt>(content.size())));
        const auto size = static_cast<std::uint32_t>(content.size());
        auto common = [&](std::string& h) {
            u16(h, 20);       // version needed: 2.0
            u16(h, kFlags);
            u16(h, 0);        // stored
            u16(h, kDosTime);
            u16(h, kDosDate);
            u32(h, crc);
            u32(h, size);     // compressed
            u32(h, size);     // uncompressed
            u16(h, static_cast<std::uint32_t>(name.size()));
            u16(h, 0);        // extra field
        };
        u32(out, 0x04034b50);
        common(out);
        out += name;
        out += content;

        u32(directory, 0x02014b50);
        u16(directory, 20);   // made by: 2.0
        common(directory);
        u16(directory, 0);    // comment
        u16(directory, 0);    // disk
        u16(directory, 0);    // internal attributes
        u32(directory, 0);    // external attributes
        u32(directory, offset);
        directory += name;
    }
    // The size is checked again because the last entry was appended after the loop's own check.
    if (entries.size() > 0xffff || out.size() >= 0xffffffffu)
        throw std::length_error("the archive is too large for a zip without its 64-bit extension");
    const auto directoryOffset = static_cast<std::uint32_t>(out.size());
    out += directory;
    u32(out, 0x06054b50);
    u16(out, 0);
    u16(out, 0);
    // The count appears twice: entries on this disk, then entries in total.
    u16(out, static_cast<std::uint32_t>(entries.size()));
    u16(out, static_cast<std::uint32_t>(entries.size()));
    u32(out, static_cast<std::uint32_t>(directory.size()));
    u32(out, directoryOffset);
    u16(out, 0);
    return out;
}

} // namespace pindrel::engine
