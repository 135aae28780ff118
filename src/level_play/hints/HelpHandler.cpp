#include "level_play/hints/HelpHandler.h"

#include "level_play/session/GameManager.h"
#include "level_play/session/LevelScreens.h"
#include "level_play/session/PlayerControl.h"
#include "platform/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "progression/PrefsCodec.h"
#include "progression/SaveKeys.h"

using namespace sluice;

namespace game {

namespace {
// The level being played; 1 without screens.
int CurrentLevel() {
    const game::LevelScreens* screens = game::LevelScreens::Current();
    return screens ? screens->CurrentLevel() : 1;
}

// Hint object i is stored as "help" i + 1.
std::string KeyOf(int index) {
    return SaveKeys::HelpKey(index + 1);
}
}  // namespace

void HelpHandler::OnCreated() {
    Instance = this;
    if (helps.empty())
        for (const auto& child : sceneObject()->children()) helps.emplace_back(child.get());
}

void HelpHandler::OnDestroyed() {
    // The check keeps a newer handler registered when an older one is destroyed after it.
    if (Instance == this) Instance = nullptr;
}

bool HelpHandler::Seen(int index) const {
    return PrefsCodec::GetBool(KeyOf(index), SaveKeys::kHelpDefault);
}

void HelpHandler::Show(int index, bool blocks) {
    SceneObject* hint = index < static_cast<int>(helps.size())
                            ? helps[static_cast<std::size_t>(index)].Get()
                            : nullptr;
    if (!hint) {
        // Nothing on screen could be dismissed, so a missing hint must not stop play.
        if (blocks) Log::Warning("hint ", index + 1, " is missing; play goes on");
        return;
    }
    hint->Activate(true);
    if (blocks) game::GameManager::play.gameActive = false;
}

HelpHandler::Due HelpHandler::DueHint() const {
    const int level = CurrentLevel();
    if (level == 1 && !Seen(0)) return {0, true};
    if (level == 1 && !Seen(1)) return {1, false};
    if (level == 2 && !Seen(4)) return {4, true};
    if (level == 2 && !Seen(5)) return {5, false};
    if (level == 5 && !Seen(2)) return {2, false};
    if (level == 4 && !Seen(3)) return {3, false};
    // A control that needs showing (the pipe), on whichever level it first appears.
    for (const PlayerControl* control : sluice::Engine::Current().FindAll<PlayerControl>())
        if (const int hint = control->FirstTimeHint(); hint >= 0 && !Seen(hint))
            return {hint, false};
    return {};
}

void HelpHandler::ShowHelps() {
    for (const auto& h : helps)
        if (h) h->Activate(false);
    helpsShown_ = true;
    const Due due = DueHint();
    if (due.index >= 0) Show(due.index, due.blocks);
}

bool HelpHandler::HintOnScreenOrDue() const {
    // A won level's prompts lead to its complete page: a hint left up must not hold them.
    const auto* session = game::GameManager::Instance;
    if (session && session->LevelCompleted()) return false;
    for (const auto& h : helps)
        if (h && h->activeInTree()) return true;
    return !helpsShown_ && DueHint().index >= 0;
}

void HelpHandler::FinishHelp() {
    for (std::size_t i = 0; i < helps.size(); ++i) {
        SceneObject* h = helps[i].Get();
        if (!h || !h->activeOwn()) continue;
        PrefsCodec::SetBool(KeyOf(static_cast<int>(i)), true);
        h->Activate(false);
    }
    if (!game::GameManager::play.gameActive) game::GameManager::play.gameActive = true;
}

void HelpHandler::RotatorHelpValidation() {
    if (CurrentLevel() == 4 && !Seen(3)) FinishHelp();
}

void HelpHandler::TapToWaterHelpValidation() {
    const int level = CurrentLevel();
    if ((level == 1 || level == 2) && Instance) Instance->FinishHelp();
}

void HelpHandler::EveryFrame() {
    // Developer key: every hint shows again.
    if (game::GameManager::play.developerKeys && Input::KeyPressed(Key::Delete))
        for (int i = 0; i < kHintCount; ++i) PrefsCodec::SetBool(KeyOf(i), false);
}

}  // namespace game
