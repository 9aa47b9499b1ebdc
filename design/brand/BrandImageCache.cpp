/*
 * Resolves brand images per appearance and keeps the decoded ones. A prefetch parks a future in
 * reading_; the next image call takes it out, waits for it and moves a good result into images_.
 * Only the decoding leaves the calling thread: neither map is locked, so calls on one cache must
 * not overlap.
 */
#include "design/brand/BrandImageCache.h"

#include <QFile>
#include <QImageReader>
#include <QtConcurrent/QtConcurrentRun>

namespace pindrel {

BrandImageCache::BrandImageCache(QString folder, QString name) : folder_(std::move(folder)), name_(std::move(name)) {}

QString BrandImageCache::path(Appearance appearance) const
{
    return folder_ + '/' + name_ + (appearance == Appearance::dark ? QStringLiteral("-dark") : QStringLiteral("-light"))
         + QStringLiteral(".png");
}

namespace {

QImage readPng(const QString& file)
{
    // Only the PNG reader: probing the content would load every image format plugin the system has.
    QImageReader reader(file, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace

std::optional<QImage> BrandImageCache::image(Appearance appearance)
{
    if (auto it = images_.find(appearance); it != images_.end())
        return it->second;
    QImage image;
    if (auto it = reading_.find(appearance); it != reading_.end()) {
        // Blocks until the pool thread is done. The entry goes before the null check below, so a
        // failed prefetch leaves nothing behind and the next call starts from the file.
        image = it->second.result();
        reading_.erase(it);
    } else {
        const QString file = path(appearance);
        if (!QFile::exists(file))
            return std::nullopt;
        ++reads_;
        image = readPng(file);
    }
    if (image.isNull())
        return std::nullopt;
    images_.emplace(appearance, image);
    return image;
}

void BrandImageCache::prefetch(Appearance appearance)
{
    if (images_.count(appearance) || reading_.count(appearance))
        return;
    const QString file = path(appearance);
    if (!QFile::exists(file))
        return;
    // Counted when the read starts; an image call that picks up the future adds nothing, so
    // prefetch followed by image counts 1.
    ++reads_;
    reading_.emplace(appearance, QtConcurrent::run(readPng, file));
}

BrandImageCache& BrandImageCache::logo()
{
    static BrandImageCache cache(QString::fromLatin1(brandResourceFolder), QStringLiteral("BrandLogo"));
    return cache;
}

BrandImageCache& BrandImageCache::mark()
{
    static BrandImageCache cache(QString::fromLatin1(brandResourceFolder), QStringLiteral("BrandMark"));
    return cache;
}

} // namespace pindrel
