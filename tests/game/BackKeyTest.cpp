// The back key goes back one step on every page, played as a session from the first scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "game/SessionRun.h"

namespace {

// True when `want` appears in `pages` in this order (other pages may come between).
bool InOrder(const std::vector<std::string>& pages, const std::vector<std::string>& want) {
    auto at = pages.begin();
    for (const std::string& w : want) {
        at = std::find(at, pages.end(), w);
        if (at == pages.end()) return false;
        ++at;
    }
    return true;
}

TEST(BackKey, GoesBackOneStepOnEveryPage) {
    const game::SessionResult r =
        game_test::RunOnLoopback(SLUICE_SOURCE_DIR "/tests/game/sessions/back_key.session");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(InOrder(r.pages, {"Menu: page 4", "Menu: page 0", "Menu: page 2", "Menu: page 0",
                                  "MainGame_Canon_2: page 4", "MainGame_Canon_2: page 0",
                                  "MainGame_Canon_2: page 1", "Menu: page 0"}))
        << game::Describe(r);
}

TEST(BackKey, ClosesTheTopmostPopupBeforeTheExitPopupOpens) {
    const game::SessionResult r = game_test::RunOnLoopback(
        SLUICE_SOURCE_DIR "/tests/game/sessions/back_closes_popups.session");
    EXPECT_TRUE(r.ok) << r.error;
}

}  // namespace
