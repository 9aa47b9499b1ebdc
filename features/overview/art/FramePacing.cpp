#include "features/overview/art/FramePacing.h"

#include <algorithm>

#include <time.h>

namespace pindrel::artwork {
namespace {

std::chrono::nanoseconds read(clockid_t id)
{
    timespec t{};
    clock_gettime(id, &t);
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

} // namespace

FramePacing::FramePacing(Clock cpu, Clock wall)
    : cpu_(cpu ? std::move(cpu) : [] { return read(CLOCK_PROCESS_CPUTIME_ID); })
    , wall_(wall ? std::move(wall) : [] { return read(CLOCK_MONOTONIC); })
{
}

void FramePacing::requested()
{
    pending_ = true;
    everRequested_ = true;
    cpuAtRequest_ = cpu_();
    wallAtRequest_ = wall_();
}

void FramePacing::presented()
{
    if (!pending_)
        return;
    pending_ = false;
    costs_.push_back(std::max(cpu_() - cpuAtRequest_, std::chrono::nanoseconds::zero()));
    if (costs_.size() > kWindow)
        costs_.pop_front();
}

std::chrono::nanoseconds FramePacing::cost() const
{
    if (costs_.empty())
        return {};
    // The mean, not a median or a trimmed mean: the budget is spent by the mean. A frame dearer than the
    // longest wait pays for counts as that much, so one slow frame (a first upload, the machine busy
    // elsewhere) slows the next few a little and stalls none.
    const auto payable = std::chrono::round<std::chrono::nanoseconds>(kMaxInterval * kShare);
    auto sum = std::chrono::nanoseconds::zero();
    for (const auto cost : costs_)
        sum += std::min(cost, payable);
    return sum / static_cast<long>(costs_.size());
}

std::chrono::nanoseconds FramePacing::interval() const
{
    const auto budgeted = std::chrono::nanoseconds(static_cast<std::int64_t>(static_cast<double>(cost().count()) / kShare));
    return std::clamp(budgeted, kMinInterval, kMaxInterval);
}

std::chrono::nanoseconds FramePacing::delay() const
{
    if (!everRequested_)
        return {};
    return std::max(interval() - (wall_() - wallAtRequest_), std::chrono::nanoseconds::zero());
}

} // namespace pindrel::artwork
