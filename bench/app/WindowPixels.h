#pragma once
// Watches what a window shows on the X display for the first change after a moment: the pixels are read from
// the X server (as the user sees them, whichever renderer drew them) on a thread of its own with a connection
// of its own, after each frame the window presents and every 10 ms between frames.

#include <QByteArray>
#include <QQuickWindow>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

struct xcb_connection_t;

namespace pindrel::bench {

class WindowPixels {
public:
    using Clock = std::chrono::steady_clock;

    /// Connects to the display of $DISPLAY; `ok` says whether it did.
    explicit WindowPixels(QQuickWindow& window);
    ~WindowPixels();
    WindowPixels(const WindowPixels&) = delete;
    WindowPixels& operator=(const WindowPixels&) = delete;

    bool ok() const { return connection_ != nullptr; }

    /// Reads the window as it is now as the picture to compare with, then looks for a different picture from
    /// `from` on; a watch armed earlier is dropped.
    void arm(Clock::time_point from);
    /// When the first different picture was presented: the frame it came with (or the read that found it,
    /// when no frame was announced); nothing while none was found. Ends the watch.
    std::optional<Clock::time_point> disarm();

private:
    QByteArray read();
    void loop();

    xcb_connection_t* connection_ = nullptr;
    unsigned window_ = 0;
    QMetaObject::Connection frames_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    bool armed_ = false;
    Clock::time_point from_;
    QByteArray reference_;
    std::uint64_t frameCount_ = 0;
    Clock::time_point lastFrame_;
    std::optional<Clock::time_point> changedAt_;
    std::thread thread_;
};

} // namespace pindrel::bench
