// The fluid's worker pool: every task of every call runs exactly once, whatever the number of
// threads, and a call returns only when all its tasks are done.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "platform/physics/FluidWorkers.h"

namespace sluice::physics_detail {
namespace {

class FluidWorkersCalls : public ::testing::TestWithParam<int> {};

TEST_P(FluidWorkersCalls, RunEachTaskOnceAndReturnWhenAllAreDone) {
    FluidWorkers workers(GetParam());
    EXPECT_EQ(workers.threads(), GetParam());
    std::vector<std::atomic<int>> runs(40);
    for (int call = 0; call < 3000; ++call) {
        const std::size_t count = static_cast<std::size_t>(call % 41);
        for (auto& r : runs) r.store(0);
        workers.Run(count, [&](std::size_t i) { runs[i].fetch_add(1); });
        for (std::size_t i = 0; i < runs.size(); ++i)
            ASSERT_EQ(runs[i].load(), i < count ? 1 : 0) << "call " << call << ", task " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Threads, FluidWorkersCalls, ::testing::Values(1, 2, 4, 7));

}  // namespace
}  // namespace sluice::physics_detail
