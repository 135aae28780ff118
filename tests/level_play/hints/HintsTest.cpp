// Tutorial hints: which hint each level shows, blocking, storing, and the gestures that
// finish them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../MechanicsTestSupport.h"
#include "level_play/cannon/WaterCreator.h"
#include "level_play/pins/PinPuller.h"
#include "level_play/pipe/PipeConnector.h"
#include "level_play/props/DragMover.h"
#include "level_play/props/DragRotator.h"
#include "progression/PrefsCodec.h"
#include "progression/SaveKeys.h"

using namespace game;

namespace mechanics_test {
namespace {

using game::HelpHandler;
using game::PipeConnector;
using game::WaterCreator;

using game::PinPuller;
using game::pinType;

using game::DragMover;
using game::DragRotator;

using sluice::Vec3;

// The fixture holds one HelpHandler and its hint objects. Tests set ui->currentLevel, call
// ShowHelps, then read the outcome from three places: which hint object is active, the stored flag
// of that hint, and GameManager::play.gameActive.
class MechHints : public MechanicsTest {
  protected:
    void SetUp() override {
        SceneObject* holder =
            Make("hints", {0, 0}, nullptr, [](SceneObject& o) { o.Add<HelpHandler>(); });
        // The handler is added while the holder is being made, before these children exist, so its
        // list has to be filled by hand once they do.
        for (int i = 0; i < HelpHandler::kHintCount; ++i) {
            SceneObject* h = Point("hint " + std::to_string(i + 1), {0, 0}, holder);
            // Hints start switched off, so Shown() is -1 until the handler activates one.
            h->Activate(false);
            hints.push_back(h);
        }
        handler = holder->Get<HelpHandler>();
        // The hints are the handler's children, taken when it is created.
        handler->helps.assign(hints.begin(), hints.end());
    }
    // Index of the one hint shown, -1 for none; fails when more than one is.
    int Shown() const {
        // The scan goes on after a second active hint, so the failure is reported and the last
        // active index is still returned to the caller.
        int shown = -1;
        for (std::size_t i = 0; i < hints.size(); ++i)
            if (hints[i]->activeOwn()) {
                EXPECT_EQ(shown, -1) << "two hints at once";
                shown = static_cast<int>(i);
            }
        return shown;
    }
    // Stored flags count from 1 while hints and helps count from 0, so the hint at index 4 is kept
    // under HelpKey(5). A key that was never written reads as false, meaning not yet seen.
    static bool Stored(int hint) { return PrefsCodec::GetBool(SaveKeys::HelpKey(hint), false); }
    static void Store(int hint) { PrefsCodec::SetBool(SaveKeys::HelpKey(hint), true); }

    HelpHandler* handler = nullptr;
    std::vector<SceneObject*> hints;
};

TEST_F(MechHints, TheHandlerTakesItsChildrenAsItsHints) {
    // Unlike in SetUp, the children come first and the component second, so the handler can
    // collect them itself.
    SceneObject* holder = Make("more hints", {0, 0});
    Point("a", {0, 0}, holder);
    Point("b", {0, 0}, holder);
    engine.BeginConstruction();
    auto* h = holder->Add<HelpHandler>();
    engine.EndConstruction();
    // Stops the test here on a wrong count, because the next line reads index 1.
    ASSERT_EQ(h->helps.size(), 2u);
    EXPECT_EQ(h->helps[1]->name, "b");
}

TEST_F(MechHints, FirstHintOfLevelOneBlocksPlayUntilDismissedAndIsStored) {
    ui->currentLevel = 1;
    PinPuller* pin = nullptr;
    SceneObject* goal = Point("goal", {0, 4});
    Make("pin", {0, 0}, nullptr, [&](SceneObject& o) {
        o.tag = "Pin";
        Box(o, {1, 1});
        pin = o.Add<PinPuller>();
        pin->targetPoint = goal;
    });
    Frames(1);
    handler->ShowHelps();
    EXPECT_EQ(Shown(), 0);
    EXPECT_FALSE(game::GameManager::play.gameActive);
    // The pin is under this tap, as the same tap further down pulls it, so only the paused play
    // can explain why nothing happens here.
    Tap({0, 0});
    EXPECT_FALSE(pin->pinTriggered);

    // The hint's own dismiss control.
    ASSERT_TRUE(handler->CallAction("FinishHelp"));
    // One dismissal does three things: it hides the hint, stores key 1 and resumes play. Key 2
    // stays unset, which leaves the hint at index 1 due for the next ShowHelps.
    EXPECT_EQ(Shown(), -1);
    EXPECT_TRUE(Stored(1));
    EXPECT_FALSE(Stored(2));
    EXPECT_TRUE(game::GameManager::play.gameActive);

    // With key 1 stored, level 1 moves on to its second hint. That one does not pause play,
    // otherwise the tap it asks for could not reach the pin.
    handler->ShowHelps();
    EXPECT_EQ(Shown(), 1);
    EXPECT_TRUE(game::GameManager::play.gameActive);
    Tap({0, 0});  // pulling the pin is the gesture the second hint asks for
    EXPECT_TRUE(pin->pinTriggered);
    EXPECT_TRUE(Stored(2));
    EXPECT_EQ(Shown(), -1);
}

// One row of the table: the level to play, the hint a player with no stored flags should see, and
// whether that hint pauses the game.
struct LevelCase {
    int level;
    int shown;  // hint index, -1 for none
    bool blocks;
};
class MechHintsPerLevel : public MechHints, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(MechHintsPerLevel, AFreshInstallShowsTheLevelsFirstHint) {
    const LevelCase c = GetParam();
    ui->currentLevel = c.level;
    // If ShowHelps left this hint up, level 3 would report 2 instead of -1, and level 1 would
    // report two hints at once.
    hints[2]->Activate(true);  // whatever was up before is hidden first
    handler->ShowHelps();
    EXPECT_EQ(Shown(), c.shown);
    // A level without a blocking hint must leave gameActive true, so this also relies on play
    // being active before ShowHelps runs.
    EXPECT_EQ(game::GameManager::play.gameActive, !c.blocks);
}

// Only levels 1 and 2 pause play. Level 12 shows nothing here because the scene has no pipe; the
// pipe test below uses the same level number and does get a hint.
INSTANTIATE_TEST_SUITE_P(Levels, MechHintsPerLevel,
                         ::testing::Values(LevelCase{1, 0, true}, LevelCase{2, 4, true},
                                           LevelCase{3, -1, false}, LevelCase{4, 3, false},
                                           LevelCase{5, 2, false}, LevelCase{6, -1, false},
                                           LevelCase{12, -1, false}),
                         [](const auto& p) { return "Level" + std::to_string(p.param.level); });

// A pipe level shows how its pipe moves the first time it is played, whatever its number;
// connecting the pipe is the gesture that finishes it, and it is not shown again.
TEST_F(MechHints, APipeLevelShowsThePipeHintUntilThePipeConnects) {
    // Level 12 has no hint of its own, so whatever is shown must come from the pipe in the scene.
    ui->currentLevel = 12;
    SceneObject* origin = Point("origin", {0, -6});
    SceneObject* end = Point("end", {2, -4});
    SceneObject* socket = Point("socket", {3, 4});
    SceneObject* generator =
        Make("generator", {0, 0}, nullptr, [](SceneObject& o) { o.Add<WaterCreator>(); });
    Make("pipe", {0, 0}, nullptr, [&](SceneObject& o) {
        auto* p = o.Add<PipeConnector>();
        p->originPoint = origin;
        p->defaultEndPoint = end;
        p->pointToConnect = socket;
        p->waterGenerator = generator;
        p->waterEndPoint = socket;
    });
    Frames(1);
    handler->ShowHelps();
    EXPECT_EQ(Shown(), HelpHandler::kPipeHint);
    EXPECT_TRUE(game::GameManager::play.gameActive) << "it does not block";
    // The press has to land on the pipe's end at (2, -4) to grab it. The move then puts the end
    // right on the socket, which connects it without a release.
    Press({2, -4});
    Move({3, 4});
    EXPECT_EQ(Shown(), -1);
    // kPipeHint is an index, so its stored key is one higher.
    EXPECT_TRUE(Stored(HelpHandler::kPipeHint + 1));
    handler->ShowHelps();
    EXPECT_EQ(Shown(), -1);
}

TEST_F(MechHints, PromptsWaitForAHintThatIsDueOrOnScreenOnly) {
    ui->currentLevel = 5;
    // Nothing is on screen yet; the answer is true because the level's hint is still unseen.
    EXPECT_TRUE(handler->HintOnScreenOrDue()) << "the level's hint comes 1 s in";
    handler->ShowHelps();
    ASSERT_EQ(Shown(), 2);
    EXPECT_TRUE(handler->HintOnScreenOrDue());
    // Finishing stores key 3 for the hint at index 2, so it is now neither on screen nor due.
    handler->FinishHelp();
    EXPECT_FALSE(handler->HintOnScreenOrDue());

    ui->currentLevel = 3;
    handler->ShowHelps();
    EXPECT_FALSE(handler->HintOnScreenOrDue()) << "level 3 has no hint";
}

TEST_F(MechHints, AMissingBlockingHintDoesNotStopPlay) {
    // Without the hint there is nothing to dismiss, so play would never resume.
    ui->currentLevel = 2;
    // Index 4 is the blocking hint of level 2. A null entry must neither show anything nor pause
    // play.
    handler->helps[4] = nullptr;
    handler->ShowHelps();
    EXPECT_EQ(Shown(), -1);
    EXPECT_TRUE(game::GameManager::play.gameActive);

    // An empty list is the other way a hint can be absent: index 0 for level 1 is then out of
    // range. The fixture's own hints vector is separate and keeps its objects.
    handler->helps.clear();
    ui->currentLevel = 1;
    handler->ShowHelps();
    EXPECT_TRUE(game::GameManager::play.gameActive);
}

TEST_F(MechHints, SeenHintsAreNotShownAgain) {
    ui->currentLevel = 2;
    // Level 2 has two hints in sequence, at indexes 4 and 5 with keys 5 and 6. Marking the first
    // as seen brings up the second, which does not block.
    Store(5);
    handler->ShowHelps();
    EXPECT_EQ(Shown(), 5);
    EXPECT_TRUE(game::GameManager::play.gameActive);

    Store(6);
    handler->ShowHelps();
    EXPECT_EQ(Shown(), -1);
}

TEST_F(MechHints, FinishWithNoHintShownStoresNothingButResumesPlay) {
    // Play is paused by hand with no hint up, so FinishHelp has no index from which to derive a
    // key, yet it must still set gameActive again.
    game::GameManager::play.gameActive = false;
    handler->FinishHelp();
    EXPECT_TRUE(game::GameManager::play.gameActive);
    for (int i = 1; i <= HelpHandler::kHintCount; ++i) EXPECT_FALSE(Stored(i)) << i;
}

TEST_F(MechHints, DeleteKeyShowsEveryHintAgain) {
    game::GameManager::play.developerKeys = true;
    // Every flag is set first, so the loop after the key press shows that all of them are cleared
    // and not just the current level's.
    for (int i = 1; i <= HelpHandler::kHintCount; ++i) Store(i);
    Frames(1);
    Key(sluice::Key::Delete);
    for (int i = 1; i <= HelpHandler::kHintCount; ++i) EXPECT_FALSE(Stored(i)) << i;
    ui->currentLevel = 1;
    handler->ShowHelps();
    EXPECT_EQ(Shown(), 0);
}

TEST_F(MechHints, ReleasingARotatorFinishesOnlyTheTurnHintOfLevelFour) {
    struct Case {
        int level;
        bool finishes;
    };
    Make("wheel", {2, 0}, nullptr, [](SceneObject& o) {
        Box(o, {1, 1});
        o.Add<DragRotator>();
    });
    Frames(1);
    // Level 5 goes first: its hint survives the tap and nothing is stored. ShowHelps for level 4
    // then replaces it with that level's own hint.
    for (const Case c : {Case{5, false}, Case{4, true}}) {
        SCOPED_TRACE(c.level);
        ui->currentLevel = c.level;
        handler->ShowHelps();
        const int shown = Shown();
        // Without a hint up, the level 4 check below would pass with nothing to finish, and shown
        // + 1 would be key 0.
        ASSERT_NE(shown, -1);
        // Press and release on the spot is enough; the wheel does not have to turn.
        Tap({2, 0});
        EXPECT_EQ(Shown() == -1, c.finishes);
        EXPECT_EQ(Stored(shown + 1), c.finishes);
    }
}

TEST_F(MechHints, AFilledTargetFinishesTheHintOnlyOnTheFirstTwoLevels) {
    struct Case {
        int level;
        bool finishes;
    };
    // The three levels use different hints (indexes 0, 4 and 2), so flags stored in an earlier
    // round do not hide the hint of a later one.
    for (const Case c : {Case{1, true}, Case{2, true}, Case{5, false}}) {
        SCOPED_TRACE(c.level);
        ui->currentLevel = c.level;
        handler->ShowHelps();
        handler->TapToWaterHelpValidation();
        EXPECT_EQ(Shown() == -1, c.finishes);
    }
}

TEST_F(MechHints, ReleasingADragMoverFinishesTheHintAndShowsTheNextOne) {
    ui->currentLevel = 1;
    SceneObject* p1 = Point("p1", {-2, 0});
    SceneObject* p2 = Point("p2", {2, 0});
    Make("slider", {0, 0}, nullptr, [&](SceneObject& o) {
        Box(o, {1, 1});
        auto* m = o.Add<DragMover>();
        m->p1 = p1;
        m->p2 = p2;
    });
    Frames(1);
    handler->ShowHelps();
    ASSERT_EQ(Shown(), 0);
    // Not gated by play: the one gesture that works while a blocking hint is up.
    Press({0, 0});
    Move({1, 0});
    Release({1, 0});
    // The release stores key 1 and brings up index 1 by itself; the test does not call ShowHelps
    // again.
    EXPECT_TRUE(Stored(1));
    EXPECT_EQ(Shown(), 1);
    EXPECT_TRUE(game::GameManager::play.gameActive);
}

TEST_F(MechHints, EndingAPinDragFinishesTheHint) {
    ui->currentLevel = 4;
    SceneObject* orig = Point("orig", {0, 0});
    SceneObject* end = Point("end", {3, 0});
    Make("pin", {0, 0}, nullptr, [&](SceneObject& o) {
        o.tag = "Pin";
        Box(o, {1, 1});
        auto* pin = o.Add<PinPuller>();
        pin->_pinType = pinType::dragger;
        pin->dragOrig = orig;
        pin->dragEnd = end;
        pin->targetPoint = end;
    });
    Frames(1);
    handler->ShowHelps();
    ASSERT_EQ(Shown(), 3);
    Press({0, 0});
    // The drag covers only 0.5 of the 3 units to the end. The hint stays up while the finger is
    // down and finishes on release, wherever the pin is by then.
    Move({0.5f, 0});
    EXPECT_EQ(Shown(), 3);
    Release({0.5f, 0});
    EXPECT_EQ(Shown(), -1);
    EXPECT_TRUE(Stored(4));
}

}  // namespace
}  // namespace mechanics_test
