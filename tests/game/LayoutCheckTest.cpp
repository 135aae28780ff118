// The layout check: every page and popup of the shipped scenes rendered at the reference size
// (1080 x 1920) with the largest figures it can show, failing where a text leaves its box
// (wraps past the box's height) or two texts of the page overlap, or a picture is drawn over
// a text, or a button covers a bar or another button. What a clipping window hides (tiles
// scrolled out of the level grid) is not on screen and meets nothing. Each case names the scene
// and the page; a failure names the texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "engagement/ExitPopHandler.h"
#include "engagement/NotificationRewardHandler.h"
#include "engagement/RatePopHandler.h"
#include "engagement/SharePopHandler.h"
#include "engagement/WelcomePageHandler.h"
#include "game/GameRuntime.h"
#include "game/GameSetup.h"
#include "level_play/session/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/render/Screenshot.h"
#include "platform/settings/StoredSettings.h"
#include "platform/ui/Widgets.h"
#include "progression/CoinsClaimPopHandler.h"
#include "progression/DailyRewardPopup.h"
#include "progression/SaveKeys.h"
#include "progression/VideoUpgradePopup.h"
#include "screens/UIHandlerBase.h"

namespace {

using sluice::SceneObject;

struct Box {
    float x0, y0, x1, y1;
    bool Meets(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

bool Inside(const SceneObject* o, const SceneObject* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

std::string PathOf(const SceneObject* o) {
    std::string path;
    for (; o; o = o->parent()) path = "/" + o->name + path;
    return path;
}

// The ink of a text without the font's leading above and below the letters.
Box Ink(const sluice::PaintedText& t) {
    const float trimY = t.h * 0.2f, trimX = 2;
    return {t.x + trimX, t.y + trimY, t.x + t.w - trimX, t.y + t.h - trimY};
}

// The part of a box that a clipping window lets show (empty when none of it does).
Box Shown(const Box& b, const sluice::DrawItem& it) {
    if (!it.clipped) return b;
    return {std::max(b.x0, it.clipMin.x), std::max(b.y0, it.clipMin.y),
            std::min(b.x1, it.clipMax.x), std::min(b.y1, it.clipMax.y)};
}
bool Empty(const Box& b) {
    return b.x0 >= b.x1 || b.y0 >= b.y1;
}

struct PageCase {
    const char* name;
    const char* scene;  // scene to open; the first scene's popups live on over it
    // Shows the page; returns the object whose texts are checked.
    std::function<SceneObject*(sluice::Engine&)> show;
};

void PrintTo(const PageCase& c, std::ostream* os) {
    *os << c.name;
}

class PageLayout : public ::testing::TestWithParam<PageCase> {
  protected:
    void SetUp() override {
        const game::RuntimeOptions options = game_test::LoopbackRuntime();
        runtime_ = std::make_unique<game::GameRuntime>(options);
        // The largest figures: a full wallet, the last level, every key.
        sluice::StoredSettings::SetInt(game::SaveKeys::totalCoins.name, INT_MAX);
        sluice::StoredSettings::SetInt(game::SaveKeys::levelsCompleted.name, 18);
        sluice::StoredSettings::SetInt(game::SaveKeys::keysCollected.name, 3);
        sluice::StoredSettings::SetInt(game::SaveKeys::bestScore.name,
                                       game::UIHandlerBase::kMaxFailScore);
        sluice::StoredSettings::SetString("IsGotWelcomeGift", "true");
        runtime_->LoadFirstScene();
        // Start-up ends on the menu; each case opens its scene after that.
        for (int i = 0; i < 600 && engine().scenes().activeSceneName() != "Menu"; ++i)
            engine().RunFrames(1);
        engine().RunFrames(30);
    }
    sluice::Engine& engine() { return runtime_->engine(); }

    // What is wrong with the texts under `page` in the frame on screen.
    std::vector<std::string> Problems(const SceneObject* page) {
        sluice::OffscreenFrame frame(static_cast<int>(sluice::kReferenceWidth),
                                     static_cast<int>(sluice::kReferenceHeight));
        EXPECT_TRUE(frame.Render(engine()));
        // SLUICE_LAYOUT_SHOTS=DIR keeps a picture of every case.
        if (const char* dir = std::getenv("SLUICE_LAYOUT_SHOTS"))
            frame.SavePng(std::string(dir) + "/" + GetParam().name + ".png");
        std::vector<std::string> out;
        std::vector<std::pair<const sluice::PaintedText*, const SceneObject*>> texts;
        for (const auto& t : frame.PaintedTexts()) {
            const SceneObject* o = t.source ? t.source->sceneObject() : nullptr;
            if (o && Inside(o, page)) texts.emplace_back(&t, o);
        }
        if (texts.empty()) out.push_back("no text of the page is on screen");
        for (const auto& [t, o] : texts) {
            const std::string what =
                PathOf(o) + " \"" + std::string(o->Get<sluice::Text>()->text) + "\"";
            if (t->wrapped && t->box.y > 0 && t->h > t->box.y + 1)
                out.push_back(what + " wraps past its box (" + std::to_string(int(t->h)) +
                              " px of " + std::to_string(int(t->box.y)) + ")");
            if (t->box.x > 0 && t->w > t->box.x + 2) out.push_back(what + " is wider than its box");
        }
        // A picture drawn after a text and over it, that is not what the text sits on.
        const sluice::DrawList& drawn = frame.Drawn();
        std::vector<std::size_t> drawnAt(texts.size(), drawn.items.size());
        for (std::size_t k = 0; k < texts.size(); ++k)
            for (std::size_t i = 0; i < drawn.items.size(); ++i)
                if (drawn.items[i].source == texts[k].first->source) {
                    drawnAt[k] = i;
                    break;
                }
        // What shows of each text: a grid's window hides the tiles scrolled out of it.
        std::vector<Box> shown;
        for (std::size_t k = 0; k < texts.size(); ++k)
            shown.push_back(drawnAt[k] < drawn.items.size()
                                ? Shown(Ink(*texts[k].first), drawn.items[drawnAt[k]])
                                : Ink(*texts[k].first));
        for (std::size_t i = 0; i < drawn.items.size(); ++i) {
            const sluice::DrawItem& it = drawn.items[i];
            const SceneObject* o = it.source ? it.source->sceneObject() : nullptr;
            if (!it.ui || !o || !Inside(o, page) || it.kind == sluice::DrawItem::Kind::Text ||
                it.color.a < 0.3f || it.size.x < 1 || it.size.y < 1)
                continue;
            const Box r = Shown({it.center.x - it.size.x / 2, it.center.y - it.size.y / 2,
                                 it.center.x + it.size.x / 2, it.center.y + it.size.y / 2},
                                it);
            if (Empty(r)) continue;
            for (std::size_t k = 0; k < texts.size(); ++k)
                if (drawnAt[k] < i && !Inside(texts[k].second, o) && !Empty(shown[k]) &&
                    r.Meets(shown[k]))
                    out.push_back(PathOf(o) + " is drawn over " + PathOf(texts[k].second) + " \"" +
                                  texts[k].second->Get<sluice::Text>()->text + "\"");
        }
        // A button over a bar's fill.
        std::vector<std::pair<Box, const SceneObject*>> bars, buttons;
        for (const sluice::DrawItem& it : drawn.items) {
            const SceneObject* o = it.source ? it.source->sceneObject() : nullptr;
            // Scaled to nothing (a button waiting to grow in) covers nothing.
            if (!it.ui || !o || !Inside(o, page) || it.color.a < 0.3f || it.size.x < 1 ||
                it.size.y < 1)
                continue;
            const Box r = Shown({it.center.x - it.size.x / 2, it.center.y - it.size.y / 2,
                                 it.center.x + it.size.x / 2, it.center.y + it.size.y / 2},
                                it);
            if (Empty(r)) continue;
            if (it.fill == sluice::DrawItem::Fill::Horizontal) bars.emplace_back(r, o);
            if (o->Get<sluice::Button>()) buttons.emplace_back(r, o);
        }
        for (const auto& [b, bo] : buttons)
            for (const auto& [r, ro] : bars)
                if (!Inside(ro, bo) && !Inside(bo, ro) && b.Meets(r))
                    out.push_back(PathOf(bo) + " covers the bar " + PathOf(ro));
        // Two buttons on top of each other (a press could not tell them apart).
        for (std::size_t i = 0; i < buttons.size(); ++i)
            for (std::size_t j = i + 1; j < buttons.size(); ++j) {
                const auto& [a, ao] = buttons[i];
                const auto& [b, bo] = buttons[j];
                if (ao != bo && !Inside(ao, bo) && !Inside(bo, ao) && a.Meets(b))
                    out.push_back(PathOf(ao) + " overlaps the button " + PathOf(bo));
            }
        for (std::size_t i = 0; i < texts.size(); ++i)
            for (std::size_t j = i + 1; j < texts.size(); ++j)
                if (!Empty(shown[i]) && !Empty(shown[j]) && shown[i].Meets(shown[j]))
                    out.push_back(PathOf(texts[i].second) + " \"" +
                                  texts[i].second->Get<sluice::Text>()->text + "\" overlaps " +
                                  PathOf(texts[j].second) + " \"" +
                                  texts[j].second->Get<sluice::Text>()->text + "\"");
        return out;
    }

    std::unique_ptr<game::GameRuntime> runtime_;
};

// Shows a page (asking again for the page on screen would take it down).
SceneObject* ShowMenuPage(sluice::Engine& e, int index) {
    auto* ui = game::UIHandlerBase::Instance;
    SceneObject* page = ui->pages[static_cast<std::size_t>(index)].Get();
    if (!page->activeOwn()) ui->ShowPage(index);
    e.RunFrames(150);
    return page;
}

SceneObject* ShowLevelPage(sluice::Engine& e, int index) {
    e.RunFrames(120);  // the level starts
    auto* ui = game::UIHandlerBase::Instance;
    SceneObject* page = ui->pages[static_cast<std::size_t>(index)].Get();
    if (!page->activeOwn()) ui->ShowPage(index);
    e.RunFrames(150);
    return page;
}

// Switches an object and its parents on, for the parts of a page the game shows on demand.
SceneObject* Reveal(sluice::Engine& e, const char* name) {
    SceneObject* o = e.Find(name, true);
    for (SceneObject* p = o; p; p = p->parent()) p->Activate(true);
    return o;
}

TEST_P(PageLayout, EveryTextStaysInItsBoxAndClearOfTheOthers) {
    const PageCase& c = GetParam();
    engine().scenes().Load(c.scene);
    engine().RunFrames(5);
    SceneObject* page = c.show(engine());
    ASSERT_NE(page, nullptr);
    const std::vector<std::string> problems = Problems(page);
    std::ostringstream all;
    for (const auto& p : problems) all << "\n  " << p;
    EXPECT_TRUE(problems.empty()) << c.name << ":" << all.str();
}

const PageCase kPages[] = {
    {"MenuHome", "Menu", [](sluice::Engine& e) { return ShowMenuPage(e, 0); }},
    {"MenuHowToPlay", "Menu", [](sluice::Engine& e) { return ShowMenuPage(e, 1); }},
    {"MenuSettings", "Menu", [](sluice::Engine& e) { return ShowMenuPage(e, 2); }},
    {"MenuLevels", "Menu", [](sluice::Engine& e) { return ShowMenuPage(e, 4); }},
    {"MenuFish", "Menu", [](sluice::Engine& e) { return ShowMenuPage(e, 5); }},
    {"MenuDailyPopup", "Menu",
     [](sluice::Engine& e) {
         ShowMenuPage(e, 0);
         SceneObject* o = e.Find("Daily Reward", true);
         o->Get<game::DailyRewardPopup>()->Open();
         e.RunFrames(120);
         return o;
     }},
    {"MenuVideoOffer", "Menu",
     [](sluice::Engine& e) {
         ShowMenuPage(e, 0);
         SceneObject* o = e.Find("Watch Video", true);
         o->Get<game::VideoUpgradePopup>()->EnableVideoUpgradePopup();
         e.RunFrames(120);
         return o;
     }},
    {"LevelPlay", game::kLevelSceneName, [](sluice::Engine& e) { return ShowLevelPage(e, 0); }},
    {"LevelFail", game::kLevelSceneName, [](sluice::Engine& e) { return ShowLevelPage(e, 1); }},
    {"LevelComplete", game::kLevelSceneName,
     [](sluice::Engine& e) {
         SceneObject* page = ShowLevelPage(e, 2);
         for (const char* badge : {"Chest", "Boss", "Bonus"}) Reveal(e, badge);
         e.RunFrames(60);
         return page;
     }},
    {"LevelFishOrOffer", game::kLevelSceneName,
     [](sluice::Engine& e) { return ShowLevelPage(e, 3); }},
    {"LevelPause", game::kLevelSceneName, [](sluice::Engine& e) { return ShowLevelPage(e, 4); }},
    {"LevelBonusResult", game::kLevelSceneName,
     [](sluice::Engine& e) { return ShowLevelPage(e, 5); }},
    {"LevelFishUnlock", game::kLevelSceneName,
     [](sluice::Engine& e) { return ShowLevelPage(e, 6); }},
    {"LevelChests", game::kLevelSceneName, [](sluice::Engine& e) { return ShowLevelPage(e, 7); }},
    {"ClaimPopupSharing", "Menu",
     [](sluice::Engine& e) {
         ShowMenuPage(e, 0);
         game::CoinsClaimPopHandler::Instance->Open(INT_MAX, game::RewardDescType::Sharing);
         e.RunFrames(240);
         return game::CoinsClaimPopHandler::Instance->sceneObject();
     }},
    {"RatePopup", "Menu",
     [](sluice::Engine& e) {
         ShowMenuPage(e, 0);
         game::RatePopHandler::Instance->Open();
         e.RunFrames(180);
         return game::RatePopHandler::Instance->sceneObject();
     }},
    {"WelcomePage", "Menu",
     [](sluice::Engine& e) {
         ShowMenuPage(e, 0);
         game::WelcomePageHandler::Instance->Open();
         e.RunFrames(120);
         return game::WelcomePageHandler::Instance->sceneObject();
     }},
    {"ExitPopup", "Menu",
     [](sluice::Engine& e) {
         SceneObject* home = ShowMenuPage(e, 0);
         auto* exit = home->Get<game::ExitPopHandler>();
         exit->BackPressed();
         e.RunFrames(120);
         return exit->ExitInNoNet.Get();
     }},
    {"NotificationReward", "Menu",
     [](sluice::Engine& e) {
         ShowMenuPage(e, 0);
         game::NotificationRewardHandler::Instance->Open();
         e.RunFrames(180);
         return game::NotificationRewardHandler::Instance->sceneObject();
     }},
    {"MoreGamesPage", "Menu",
     [](sluice::Engine& e) {
         ShowMenuPage(e, 0);
         SceneObject* o = Reveal(e, "MoreGamesPage");
         e.RunFrames(60);
         return o;
     }},
    {"SharePopup", "Menu",
     [](sluice::Engine& e) {
         ShowMenuPage(e, 0);
         game::SharePopHandler::Instance->Open();
         e.RunFrames(180);
         return game::SharePopHandler::Instance->sceneObject();
     }},
};

INSTANTIATE_TEST_SUITE_P(Pages, PageLayout, ::testing::ValuesIn(kPages),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
