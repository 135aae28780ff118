/*
 * A coroutine fills the bar a little each frame and loads the level scene once the bar is full.
 */
#include "screens/LaunchGame.h"

#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameClock.h"
#include "screens/LoadingText.h"
#include "screens/UIHandlerBase.h"

namespace game {

void LaunchGame::BeforeFirstFrame() {
    StartRoutine(LoadGame(), "LoadGame");
}

sluice::Routine LaunchGame::LoadGame() {
    while (true) {
        // Tested before the step, so the full bar is drawn for a frame before the scene changes.
        if (progress >= 1) {
            sluice::Engine::Current().scenes().Load(game::UIHandlerBase::GameSceneName);
            co_return;
        }
        // At 0.3 a second the bar takes about 3.3 seconds.
        progress += fillPerSecond * sluice::GameClock::frameTime();
        if (progressImg) progressImg->fillLevel = sluice::Clamp(progress, 0.0f, 1.0f);
        if (loadingProgressTxt) loadingProgressTxt->text = LoadingText(progress);
        co_await sluice::EndOfFrame();
    }
}

}  // namespace game
