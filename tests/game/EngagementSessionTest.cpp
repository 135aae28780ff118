// A scripted session with a configuration that lists a rate level and a share level: the
// prompts appear where they should and each pays the wallet once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EndStates.h"
#include "GameTestSupport.h"
#include "game/SessionRun.h"
#include "progression/StoreManager.h"

using namespace game;

namespace {

TEST(ScriptedSession, RateAndSharePromptsAfterTheirLevels) {
    // Every change of the wallet, as the amount it changed by.
    std::vector<int> grants;
    int last = 0;
    const auto handle = StoreManager::coinsUpdatedEvent.Add([&] {
        const int now = StoreManager::GetCoins();
        grants.push_back(now - last);
        last = now;
    });
    const game::SessionResult r =
        game_test::RunOnLoopback(SLUICE_SOURCE_DIR "/tests/game/sessions/engagement.session");
    StoreManager::coinsUpdatedEvent.Remove(handle);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(game_test::MatchesEndState("engagement.session", r));
    // The script waits for each prompt by name, so reaching its end means both appeared: the
    // rate prompt while level 1 was still on its play page (the complete page came only after
    // it closed), the share prompt after Next on level 2.
    EXPECT_EQ(r.pages, game_test::FromMenuIntoPlay({0, 2, 0, 2, 0}));
    EXPECT_EQ(r.storedProgress, 3);
    // Two level results, the rating's 50 and the share's 40, each credited once.
    ASSERT_EQ(grants.size(), 4u);
    EXPECT_EQ(std::count(grants.begin(), grants.end(), 50), 1);
    EXPECT_EQ(std::count(grants.begin(), grants.end(), 40), 1);
    int sum = 0;
    for (int g : grants) sum += g;
    EXPECT_EQ(r.coins, sum);
}

}  // namespace
