/*
 * Makes and registers a patched copy of the Inter font, working directly on the bytes of the font
 * file. The first request for the family name reads each weight from disk, patches it in memory
 * and hands it to Qt; later requests reuse the name found then. Patching overwrites tags and names
 * with others of the same length, so no offset in the font has to move.
 */
#include "design/theme/TabularFace.h"

#include "design/theme/Typography.h"

#include <QFile>
#include <QFontDatabase>
#include <QtEndian>

#include <cstring>

namespace pindrel {
namespace {

constexpr const char* interFiles[] = {"/usr/share/fonts/opentype/inter/Inter-Regular.otf",
                                      "/usr/share/fonts/opentype/inter/Inter-Medium.otf",
                                      "/usr/share/fonts/opentype/inter/Inter-SemiBold.otf"};

// Font files store numbers big-endian. Neither reader checks bounds, so the caller must know that
// the bytes exist.
quint16 u16(const QByteArray& b, qsizetype at) { return qFromBigEndian<quint16>(b.constData() + at); }
quint32 u32(const QByteArray& b, qsizetype at) { return qFromBigEndian<quint32>(b.constData() + at); }

// A negative offset means the table was not found.
struct Table {
    qsizetype offset = -1;
    qsizetype length = 0;
};

// Walks the table directory: a 12-byte header with the table count at byte 4, then 16-byte records
// holding tag, checksum, offset and length. Record 2 therefore starts at byte 44. A table that
// would run past the end of the file counts as not found.
Table findTable(const QByteArray& font, const char tag[4])
{
    if (font.size() < 12)
        return {};
    const int count = u16(font, 4);
    for (int i = 0; i < count; ++i) {
        const qsizetype record = 12 + 16 * i;
        if (record + 16 > font.size())
            return {};
        if (std::memcmp(font.constData() + record, tag, 4) == 0) {
            const Table t{static_cast<qsizetype>(u32(font, record + 8)), static_cast<qsizetype>(u32(font, record + 12))};
            return t.offset + t.length <= font.size() ? t : Table{};
        }
    }
    return {};
}

// Both byte strings must have the same length, as the bytes are overwritten in place. A match that
// would end beyond `to` stops the loop, so bytes after the table are left alone.
void replaceAll(QByteArray& bytes, qsizetype from, qsizetype to, const QByteArray& what, const QByteArray& with)
{
    for (qsizetype at = bytes.indexOf(what, from); at >= 0 && at + what.size() <= to; at = bytes.indexOf(what, at + 1))
        std::memcpy(bytes.data() + at, with.constData(), static_cast<size_t>(with.size()));
}

QString registerTabularFace()
{
    QString family;
    for (const char* path : interFiles) {
        QFile file(QString::fromLatin1(path));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // Read in place: the patched copy is the one copy made (it outlives the mapping).
        const uchar* mapped = file.map(0, file.size());
        // fromRawData does not copy, so these bytes are valid only while `file` keeps its mapping,
        // that is, within this pass of the loop.
        const QByteArray font = mapped ? QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), file.size())
                                       : file.readAll();
        const QByteArray patched = makeTabularFace(font);
        if (patched.isEmpty())
            continue;
        const int id = QFontDatabase::addApplicationFontFromData(patched);
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty())
            family = families.first();
    }
    // A weight that is missing or cannot be patched is skipped; the fallback family is used only
    // when none of them registered.
    return family.isEmpty() ? QStringLiteral("DejaVu Sans") : family;
}

} // namespace

QByteArray makeTabularFace(const QByteArray& font)
{
    const Table gsub = findTable(font, "GSUB");
    const Table name = findTable(font, "name");
    // The GSUB header read here is 10 bytes long, with the offset of the feature list at byte 6,
    // counted from the start of the table.
    if (gsub.offset < 0 || name.offset < 0 || gsub.length < 10)
        return {};
    // A copy of its own: `font` may be a file mapped in place.
    QByteArray out(font.constData(), font.size());
    const qsizetype features = gsub.offset + u16(font, gsub.offset + 6);
    if (features + 2 > gsub.offset + gsub.length)
        return {};
    const int count = u16(font, features);
    bool renamed = false;
    for (int i = 0; i < count; ++i) {
        // The list is a 2-byte count followed by 6-byte records, a 4-byte tag and a 2-byte offset,
        // so record 1 starts 8 bytes in.
        const qsizetype record = features + 2 + 6 * i;
        if (record + 6 > gsub.offset + gsub.length)
            return {};
        // A font that already has this feature is refused, since shaping would use only the first
        // one with the tag. Records renamed below do not trigger this, because each is tested
        // before it is changed.
        if (std::memcmp(out.constData() + record, "rclt", 4) == 0)
            return {};
        // The tag can occur several times, for different scripts or languages, so the loop goes on
        // after the first hit.
        if (std::memcmp(out.constData() + record, "tnum", 4) == 0) {
            std::memcpy(out.data() + record, "rclt", 4);
            renamed = true;
        }
    }
    if (!renamed)
        return {};
    // Same-length family name, in both the one-byte and the UTF-16 name records.
    const qsizetype end = name.offset + name.length;
    replaceAll(out, name.offset, end, QByteArray("Inter"), QByteArray("Intab"));
    // The length is given because the text starts with a zero byte, where a plain C string would
    // end.
    replaceAll(out, name.offset, end, QByteArray("\0I\0n\0t\0e\0r", 10), QByteArray("\0I\0n\0t\0a\0b", 10));
    return out;
}

QString tabularFamily()
{
    static const QString family = registerTabularFace();
    return family;
}

// The conversion is what triggers registration; constructing or comparing a TabularFont does not
// touch the font database.
TabularFont::operator QFont() const
{
    return designFont(tabularFamily(), points_, weight_);
}

} // namespace pindrel
