/*
 * Turns leaving the app into a log line and a quit request to the current engine, if there is one.
 */
#include "platform/device/AppActivity.h"

#include "platform/Log.h"
#include "platform/core/Engine.h"

namespace sluice {

void AppActivity::MoveTaskToBack() {
    Log::Debug("activity: moved to the background");
}

void AppActivity::Finish() {
    if (Engine* engine = Engine::TryCurrent()) engine->Quit();
}

}  // namespace sluice
