#include "design/brand/BrandImageCache.h"

#include <QFile>
#include <QImageReader>

namespace pindrel {

BrandImageCache::BrandImageCache(QString folder, QString name) : folder_(std::move(folder)), name_(std::move(name)) {}

QString BrandImageCache::path(Appearance appearance) const
{
    return folder_ + '/' + name_ + (appearance == Appearance::dark ? QStringLiteral("-dark") : QStringLiteral("-light"))
         + QStringLiteral(".png");
}

std::optional<QImage> BrandImageCache::image(Appearance appearance)
{
    if (auto it = images_.find(appearance); it != images_.end())
        return it->second;
    const QString file = path(appearance);
    if (!QFile::exists(file))
        return std::nullopt;
    ++reads_;
    // Only the PNG reader: probing the content would load every image format plugin the system has.
    QImageReader reader(file, "png");
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    images_.emplace(appearance, image);
    return image;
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
