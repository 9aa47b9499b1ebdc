#pragma once
// How often the artwork may ask for a frame. Each frame's cost to the process (CPU time of every thread,
// from the request until the window has shown it) is fed in; the next frame is due at most 30 times a
// second and no sooner than its cost divided by the artwork's share of a core allows. The share is what
// the rest of the process leaves of the whole window's budget, measured over the last ten seconds or so,
// and never less than a small floor. No wait is longer than a twelfth of a second, and a frame counts for no more
// than such a wait pays for at the whole budget, so a hiccup never stalls the picture. Both clocks are
// injectable so that a test can step them.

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
    /// Ten frames a second at the least: fewer is a slideshow, not motion. Requests come twelve times a second
    /// at the least, leaving each frame room to be drawn and shown. A window too slow to afford that within its
    /// budget keeps still frames instead (WindowMotion).
    static constexpr std::chrono::nanoseconds kMaxInterval{1'000'000'000 / 12};
    /// The whole process's share of one core while the overview sits idle with the artwork running.
    static constexpr double kBudget = 0.045;
    /// The artwork's share when the rest of the process alone uses the budget up.
    static constexpr double kMinShare = 0.005;
    /// The trailing span of wall time over which the rest of the process is measured.
    static constexpr std::chrono::nanoseconds kRestSpan = std::chrono::seconds(10);
    /// Frames the cost estimate looks back over.
    static constexpr std::size_t kWindow = 8;

    /// `cpu` reads the process's CPU time, `wall` a monotonic clock. Empty means the real ones.
    explicit FramePacing(Clock cpu = {}, Clock wall = {});

    /// A frame has been asked for.
    void requested();
    /// The frame asked for has been shown; does nothing when none was asked for.
    void presented();
    /// Forgets a request whose frame will never come (the artwork stopped), and what the process used
    /// meanwhile: it says nothing of the window while the artwork runs.
    void cancel();
    bool pending() const { return pending_; }

    /// The estimated cost of one frame.
    std::chrono::nanoseconds cost() const;
    /// The rest of the process's CPU rate (share of a core) over the trailing span, the artwork's frames
    /// taken out; zero until two frames have been shown.
    double rest() const { return rest_; }
    /// The artwork's share of a core.
    double share() const;
    /// The time between two frame requests.
    std::chrono::nanoseconds interval() const;
    /// From now until the next request is due; zero when it is already due.
    std::chrono::nanoseconds delay() const;

private:
    struct Shown {
        std::chrono::nanoseconds wall;
        std::chrono::nanoseconds cpu;  ///< the process's CPU time when the frame was shown
        std::chrono::nanoseconds cost; ///< the frame's own, uncapped
    };

    void measureRest();

    Clock cpu_;
    Clock wall_;
    std::deque<std::chrono::nanoseconds> costs_;
    std::deque<Shown> shown_;
    double rest_ = 0;
    bool pending_ = false;
    std::chrono::nanoseconds cpuAtRequest_{};
    std::chrono::nanoseconds wallAtRequest_{};
    bool everRequested_ = false;
};

} // namespace pindrel::artwork
