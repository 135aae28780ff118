/*
 * Has five level-play classes each restore their own statics through ResetStatics; WaterCreator's,
 * for one, puts divideRate back to 0.05.
 */
#include "level_play/LevelPlayState.h"

#include "level_play/cannon/WaterCreator.h"
#include "level_play/hints/HelpHandler.h"
#include "level_play/session/GameManager.h"
#include "level_play/session/SessionTarget.h"
#include "level_play/timer/Timer.h"

namespace game {

void ResetLevelPlayState() {
    game::GameManager::ResetStatics();
    game::Timer::ResetStatics();
    HelpHandler::ResetStatics();
    WaterCreator::ResetStatics();
    SessionTarget::ResetStatics();
}

}  // namespace game
