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
    const auto cpu = cpu_();
    const auto cost = std::max(cpu - cpuAtRequest_, std::chrono::nanoseconds::zero());
    costs_.push_back(cost);
    if (costs_.size() > kWindow)
        costs_.pop_front();
    shown_.push_back({wall_(), cpu, cost});
    measureRest();
}

void FramePacing::cancel()
{
    pending_ = false;
    shown_.clear();
    rest_ = 0;
}

void FramePacing::measureRest()
{
    // The span starts at the last frame shown at least kRestSpan ago, so that it covers the whole trailing
    // span even when frames are seconds apart.
    const auto now = shown_.back().wall;
    while (shown_.size() > 1 && now - shown_[1].wall >= kRestSpan)
        shown_.pop_front();
    const Shown& first = shown_.front();
    const Shown& last = shown_.back();
    const auto elapsed = last.wall - first.wall;
    if (elapsed <= std::chrono::nanoseconds::zero()) {
        rest_ = 0;
        return;
    }
    // The frames shown after the span's start were asked for after it: their whole cost lies inside.
    auto artwork = std::chrono::nanoseconds::zero();
    for (auto it = shown_.begin() + 1; it != shown_.end(); ++it)
        artwork += it->cost;
    const auto others = std::max(last.cpu - first.cpu - artwork, std::chrono::nanoseconds::zero());
    rest_ = std::chrono::duration<double>(others) / std::chrono::duration<double>(elapsed);
}

double FramePacing::share() const
{
    return std::max(kMinShare, kBudget - rest_);
}

std::chrono::nanoseconds FramePacing::cost() const
{
    if (costs_.empty())
        return {};
    // The mean, not a median or a trimmed mean: the budget is spent by the mean. A frame dearer than the
    // longest wait pays for at the whole budget counts as that much, so one slow frame (a first upload,
    // the machine busy elsewhere) slows the next few and stalls none.
    const auto payable = std::chrono::round<std::chrono::nanoseconds>(kMaxInterval * kBudget);
    auto sum = std::chrono::nanoseconds::zero();
    for (const auto cost : costs_)
        sum += std::min(cost, payable);
    return sum / static_cast<long>(costs_.size());
}

std::chrono::nanoseconds FramePacing::interval() const
{
    const auto budgeted = std::chrono::nanoseconds(static_cast<std::int64_t>(static_cast<double>(cost().count()) / share()));
    return std::clamp(budgeted, kMinInterval, kMaxInterval);
}

std::chrono::nanoseconds FramePacing::delay() const
{
    if (!everRequested_)
        return {};
    return std::max(interval() - (wall_() - wallAtRequest_), std::chrono::nanoseconds::zero());
}

} // namespace pindrel::artwork
