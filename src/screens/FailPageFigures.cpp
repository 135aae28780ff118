/*
 * Runs ShowFailScores on the first activation that finds a UI controller; without one, shown_
 * stays false and a later activation tries again.
 */
#include "screens/FailPageFigures.h"

#include "screens/UIHandlerBase.h"

namespace game {

void FailPageFigures::OnBecameActive() {
    if (shown_) return;
    if (game::UIHandlerBase* ui = game::UIHandlerBase::Instance) {
        shown_ = true;
        ui->ShowFailScores();
    }
}

}  // namespace game
