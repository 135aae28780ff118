/*
 * Polls the back key each frame and toggles the exit popup with it. The popup object's own active
 * flag decides whether a press opens or closes; isNativeExtiOpened is set alongside it for readers
 * and is not consulted here.
 */
#include "progression/ExitPopHandler.h"

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/SceneObject.h"
#include "platform/device/AppActivity.h"
#include "platform/ui/Widgets.h"
#include "progression/PopupMotion.h"

namespace game {

void ExitPopHandler::OnCreated() {
    if (ExitInNoNet) ExitInNoNet->Activate(false);
}

void ExitPopHandler::EveryFrame() {
    if (sluice::Input::KeyPressed(sluice::Key::Back)) BackPressed();
}

void ExitPopHandler::BackPressed() {
    if (ExitInNoNet && ExitInNoNet->activeOwn()) {
        ExitInNoNet->Activate(false);
        isNativeExtiOpened = false;
        return;
    }
    if (ExitInNoNet) ExitInNoNet->Activate(true);
    PopupMotion::SlideIn(PopUp.Get());
    // Yes grows from 0.4 s to 0.9 s and No from 0.5 s to 1.0 s, so they appear one after the
    // other.
    PopupMotion::GrowIn(YesBtn.Get(), kGrowSeconds, kYesDelay);
    PopupMotion::GrowIn(NoBtn.Get(), kGrowSeconds, kNoDelay);
    isNativeExtiOpened = true;
}

void ExitPopHandler::YesClick() {
    sluice::AppActivity::Leave();
}

void ExitPopHandler::NoClick() {
    if (ExitInNoNet) ExitInNoNet->Activate(false);
    isNativeExtiOpened = false;
}

}  // namespace game
