/*
 * On activation picks both texts from the session's last fail reason; any reason but Poisoned, or
 * no session, gives the out-of-water title and an empty line.
 */
#include "screens/FailReasonText.h"

#include "level_play/session/GameManager.h"

namespace game {

void FailReasonText::OnBecameActive() {
    const game::GameManager* session = game::GameManager::Instance;
    const bool poisoned = session && session->LastFailReason() == game::FailReason::Poisoned;
    if (sluice::Text* t = title.Get()) t->text = poisoned ? kPoisonedTitle : kOutOfWaterTitle;
    if (sluice::Text* t = line.Get()) t->text = poisoned ? kPoisonedLine : "";
}

}  // namespace game
