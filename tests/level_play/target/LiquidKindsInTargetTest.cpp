// What a target makes of each kind of liquid: water fills it, lava and poison never count,
// coins fill a bonus target only, and poison spoils the glass: the level fails with poison as
// its reason, which the fail page says.
#include "../LevelPlayFixture.h"
#include "level_play/session/LevelPages.h"
#include "level_play/target/ParticleDestroyer.h"
#include "screens/FailReasonText.h"

using namespace game;

namespace level_play_test {
namespace {

using sluice::LiquidKind;

class LiquidKindsInTarget : public LevelPlayTest {
  protected:
    // A fresh drop of the liquid, as the cannon makes them (a liquid body).
    SceneObject* DropOf(LiquidKind kind) {
        SceneObject* d = LooseDrop(9);
        auto* body = d->Add<sluice::Body>();
        body->liquid = true;
        body->liquidKind = kind;
        return d;
    }
    // The fail page's words as they read when it opens.
    std::pair<std::string, std::string> FailPageWords() {
        SceneObject* page = engine.CreateObject("fail page");
        page->Activate(false);
        auto* title = engine.CreateObject("title", page)->Add<sluice::Text>();
        auto* line = engine.CreateObject("line", page)->Add<sluice::Text>();
        auto* reason = page->Add<FailReasonText>();
        reason->title = title;
        reason->line = line;
        page->Activate(true);
        return {title->text, line->text};
    }
};

TEST_F(LiquidKindsInTarget, EachKindCountsAsItShould) {
    struct Case {
        LiquidKind kind;
        bool bonus;
        float filled;  // water units after three entries
        bool failed;
    };
    const Case cases[] = {
        {LiquidKind::Water, false, 0.15f, false}, {LiquidKind::Lava, false, 0, false},
        {LiquidKind::Coins, false, 0, false},     {LiquidKind::Coins, true, 0.15f, false},
        {LiquidKind::Poison, false, 0, true},     {LiquidKind::Poison, true, 0, true},
    };
    SceneObject* root = AddLevelRoot();
    std::vector<Target> targets;
    for (const Case& c : cases) {
        targets.push_back(AddTarget(root, {0, -6}, {2, 2}, "target"));
        targets.back().trigger->isBonus = c.bonus;
    }
    StartSession();
    RunFor(1.1);
    // The poison cases come last: until then nothing has failed.
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(std::string(sluice::LiquidKindName(c.kind)) + (c.bonus ? " (bonus)" : ""));
        WaterTrigger& trigger = *targets[k].trigger;
        for (int i = 0; i < 3; ++i) Enter(trigger, DropOf(c.kind));
        EXPECT_FLOAT_EQ(trigger.waterDropsFilled, c.filled);
        EXPECT_EQ(trigger.isFailed, c.failed);
        EXPECT_EQ(trigger.bonusCoins, c.bonus && !c.failed ? 9 : 0);
        EXPECT_EQ(session->LastFailReason() == FailReason::Poisoned, c.failed);
    }
}

TEST_F(LiquidKindsInTarget, PoisonPouredIntoTheGlassFailsTheLevelAndThePageSaysWhy) {
    SceneObject* root = AddLevelRoot();
    Cannon cannon = AddCannon(root, {0, 2, 0}, -90);
    cannon.drop->Get<sluice::Body>()->liquid = true;
    cannon.creator->liquid = LiquidKind::Poison;
    Target target = AddTarget(root, {0, -3}, {8, 4});
    SceneObject* drain = engine.CreateObject("drain", root);
    drain->transform().SetPosition({0, -8, 0});
    drain->Add<sluice::BoxShape>()->size = {40, 1};
    drain->Add<ParticleDestroyer>();
    StartSession();
    RunFor(1.1);
    Press({4, 6});
    ASSERT_TRUE(RunUntil([&] { return target.trigger->isFailed; }, 8));
    Release({4, 6});
    RunFor(1);
    EXPECT_EQ(target.trigger->waterDropsFilled, 0);
    EXPECT_FALSE(target.trigger->isSuccess);
    EXPECT_EQ(ui->Args("ShowPage"), std::vector<int>{game::LevelPage::kLevelFail});
    EXPECT_EQ(session->LastFailReason(), FailReason::Poisoned);
    const auto words = FailPageWords();
    EXPECT_EQ(words.first, FailReasonText::kPoisonedTitle);
    EXPECT_EQ(words.second, FailReasonText::kPoisonedLine);
}

TEST_F(LiquidKindsInTarget, RunningDryStillSaysOutOfWater) {
    SceneObject* root = AddLevelRoot();
    AddTarget(root);
    StartSession();
    RunFor(1.1);
    session->LevelFail();
    EXPECT_EQ(session->LastFailReason(), FailReason::OutOfWater);
    const auto words = FailPageWords();
    EXPECT_EQ(words.first, FailReasonText::kOutOfWaterTitle);
    EXPECT_EQ(words.second, "");
}

}  // namespace
}  // namespace level_play_test
