#pragma once
// The brand images, looked up by appearance in the design module's resources and kept once loaded.

#include "design/theme/Look.h"

#include <QFuture>
#include <QImage>
#include <QString>

#include <map>
#include <optional>

namespace pindrel {

/// The resource folder that holds the brand artwork.
inline constexpr const char* brandResourceFolder = ":/PindrelKit_PindrelDesign";

class BrandImageCache {
public:
    /// Looks up `<folder>/<name>-dark.png` and `<folder>/<name>-light.png`.
    BrandImageCache(QString folder, QString name);

    /// The image of the appearance: cached, or read now and cached when it reads as an image. A failure is
    /// not remembered, so the next call reads again.
    std::optional<QImage> image(Appearance appearance);
    /// Starts reading the image of the appearance on a pool thread, so that the first `image` call finds it
    /// read (waiting for the read if it is still going on). Nothing when it is cached or being read.
    void prefetch(Appearance appearance);
    /// How many times a file was read: tests show that cached images are not read again.
    int reads() const { return reads_; }
    QString path(Appearance appearance) const;

    /// The process-wide caches of the wordmark and the mark.
    static BrandImageCache& logo();
    static BrandImageCache& mark();

private:
    QString folder_;
    QString name_;
    std::map<Appearance, QImage> images_;
    std::map<Appearance, QFuture<QImage>> reading_;
    int reads_ = 0;
};

} // namespace pindrel
