#pragma once
// Images drawn once and shared by every caller that asks for the same one: a list repeats the same few shadows
// and shapes on every row. Each window draws on its own render thread, so they are shared under a lock.

#include <QCache>
#include <QImage>
#include <QMutex>

#include <algorithm>

namespace pindrel {

template <typename Key>
class SharedImages {
public:
    explicit SharedImages(qsizetype kib) : drawn_(kib) {}

    /// The image for `key`, drawn by `draw` only when no alike one is kept. `Key` needs `==` and `qHash`.
    template <typename Draw>
    QImage get(const Key& key, Draw&& draw)
    {
        {
            const QMutexLocker lock(&mutex_);
            if (const QImage* image = drawn_.object(key))
                return *image;
        }
        // Drawn outside the lock: two threads may draw the same image once each, and both are right.
        const QImage image = draw();
        const QMutexLocker lock(&mutex_);
        drawn_.insert(key, new QImage(image), std::max<qsizetype>(1, image.sizeInBytes() / 1024));
        return image;
    }

private:
    QMutex mutex_;
    QCache<Key, QImage> drawn_; // costs in KiB
};

} // namespace pindrel
