#include "features/overview/art/FramePacing.h"

#include <algorithm>
#include <numeric>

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
    if (costs_.size() == 1)
        return costs_.front();
    // The mean without the dearest frame: one slow frame (a first upload, the machine busy elsewhere)
    // should not slow the picture down for the frames after it.
    const auto sum = std::accumulate(costs_.begin(), costs_.end(), std::chrono::nanoseconds::zero());
    const auto dearest = *std::max_element(costs_.begin(), costs_.end());
    return (sum - dearest) / static_cast<long>(costs_.size() - 1);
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
