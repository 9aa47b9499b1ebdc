// A value handed over is freed on a worker, never on the thread that hands it over.
#include "features/runs/engine/ReleaseOnWorker.h"
#include "tests/support/WaitUntil.h"

#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

namespace pindrel::test {
namespace {

/// Notes the thread it is destroyed on.
struct FreedOn {
    std::shared_ptr<std::atomic<QThread*>> where;
    FreedOn(std::shared_ptr<std::atomic<QThread*>> w) : where(std::move(w)) {}
    FreedOn(FreedOn&&) = default;
    ~FreedOn()
    {
        if (where)
            where->store(QThread::currentThread());
    }
};

TEST(ReleaseOnWorker, FreesTheValueOffTheCallingThread)
{
    auto where = std::make_shared<std::atomic<QThread*>>(nullptr);
    std::vector<FreedOn> list;
    list.emplace_back(where);
    releaseOnWorker(std::move(list));
    ASSERT_TRUE(waitUntil([&] { return where->load() != nullptr; }));
    EXPECT_NE(where->load(), QThread::currentThread());
}

} // namespace
} // namespace pindrel::test
