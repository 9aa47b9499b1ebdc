/*
 * Dates a visible change by comparing raw image bytes fetched from the X server. arm() stores a
 * reference image and a start time, loop() compares later images with it on the worker thread, and
 * disarm() hands back the time found. The frame handler, the worker and the callers share this
 * state under mutex_, which the worker releases while it fetches an image. arm() needs ok() to be
 * true, since read() uses the connection unchecked.
 */
#include "WindowPixels.h"

#include <xcb/xcb.h>
#include <xcb/xproto.h>

#include <cstdlib>

namespace pindrel::bench {

using namespace std::chrono_literals;

WindowPixels::WindowPixels(QQuickWindow& window) : window_(static_cast<unsigned>(window.winId()))
{
    connection_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection_)) {
        xcb_disconnect(connection_);
        connection_ = nullptr;
        return;
    }
    // Announced by the thread that presents the frame, as it presents it.
    frames_ = QObject::connect(
        &window, &QQuickWindow::frameSwapped, &window,
        [this] {
            std::lock_guard lock(mutex_);
            ++frameCount_;
            lastFrame_ = Clock::now();
            wake_.notify_all();
        },
        Qt::DirectConnection);
    thread_ = std::thread([this] { loop(); });
}

WindowPixels::~WindowPixels()
{
    QObject::disconnect(frames_);
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
    if (connection_)
        xcb_disconnect(connection_);
}

QByteArray WindowPixels::read()
{
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window_), nullptr);
    if (!geometry)
        return {};
    const auto width = geometry->width;
    const auto height = geometry->height;
    std::free(geometry);
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        connection_, xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, 0, 0, width, height, ~0u),
        nullptr);
    if (!image)
        return {};
    QByteArray pixels(reinterpret_cast<const char*>(xcb_get_image_data(image)), xcb_get_image_data_length(image));
    std::free(image);
    return pixels;
}

void WindowPixels::arm(Clock::time_point from)
{
    // Fetched before locking, so the round trip to the X server does not hold up the frame
    // handler.
    QByteArray reference = read();
    std::lock_guard lock(mutex_);
    reference_ = std::move(reference);
    from_ = from;
    changedAt_.reset();
    armed_ = true;
    wake_.notify_all();
}

std::optional<WindowPixels::Clock::time_point> WindowPixels::disarm()
{
    std::lock_guard lock(mutex_);
    armed_ = false;
    return changedAt_;
}

void WindowPixels::loop()
{
    std::unique_lock lock(mutex_);
    std::uint64_t seen = frameCount_;
    while (!stopping_) {
        wake_.wait_for(lock, 10ms, [&] { return stopping_ || (armed_ && frameCount_ != seen); });
        seen = frameCount_;
        if (stopping_ || !armed_ || changedAt_ || Clock::now() < from_)
            continue;
        // Both times are taken before the read, so a frame presented during it cannot be credited
        // with the change.
        const Clock::time_point frameAt = lastFrame_;
        const Clock::time_point readAt = Clock::now();
        const QByteArray reference = reference_;
        lock.unlock();
        const QByteArray now = read();
        lock.lock();
        // Checked again because disarm() may have run while the lock was released; an empty image
        // is a failed read, not a change. With from_ at 100 ms and a read at 112 ms, a last frame
        // at 108 gives 108, but one at 95 predates the watch and gives 112.
        if (armed_ && !changedAt_ && !now.isEmpty() && now != reference)
            changedAt_ = frameAt >= from_ ? frameAt : readAt;
    }
}

} // namespace pindrel::bench
