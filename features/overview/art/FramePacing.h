#pragma once
// How often the artwork may ask for a frame. Each frame's cost to the process (CPU time of every thread,
// from the request until the window has shown it) is fed in; the next frame is due at most 30 times a
// second and no sooner than its cost divided by the artwork's share of a core allows. No wait is longer
// than two seconds, and a frame counts for no more than such a wait pays for, so a hiccup never stalls the
// picture. Both clocks are injectable so that a test can step them.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>

namespace pindrel::artwork {

class FramePacing {
public:
    using Clock = std::function<std::chrono::nanoseconds()>;

    static constexpr std::chrono::nanoseconds kMinInterval{1'000'000'000 / 30};
    /// Long enough for a window that costs 50 ms a frame to draw (device pixel ratio 2 on a software renderer)
    /// to keep within its share.
    static constexpr std::chrono::nanoseconds kMaxInterval = std::chrono::seconds(2);
    /// The artwork's share of one core, leaving the rest of a 5% budget to the window around it (the dark
    /// aurora alone takes over 1% with a software renderer).
    static constexpr double kShare = 0.035;
    /// Frames the estimate looks back over.
    static constexpr std::size_t kWindow = 8;

    /// `cpu` reads the process's CPU time, `wall` a monotonic clock. Empty means the real ones.
    explicit FramePacing(Clock cpu = {}, Clock wall = {});

    /// A frame has been asked for.
    void requested();
    /// The frame asked for has been shown; does nothing when none was asked for.
    void presented();
    /// Forgets a request whose frame will never come (the artwork stopped).
    void cancel() { pending_ = false; }
    bool pending() const { return pending_; }

    /// The estimated cost of one frame.
    std::chrono::nanoseconds cost() const;
    /// The time between two frame requests.
    std::chrono::nanoseconds interval() const;
    /// From now until the next request is due; zero when it is already due.
    std::chrono::nanoseconds delay() const;

private:
    Clock cpu_;
    Clock wall_;
    std::deque<std::chrono::nanoseconds> costs_;
    bool pending_ = false;
    std::chrono::nanoseconds cpuAtRequest_{};
    std::chrono::nanoseconds wallAtRequest_{};
    bool everRequested_ = false;
};

} // namespace pindrel::artwork
