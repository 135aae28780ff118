/*
 * Polls the back key each frame and turns a press into a toggle of the exit popup. Whether it is
 * showing is read from the popup object's own active flag; isNativeExtiOpened is set alongside but
 * not consulted here.
 */
#include "engagement/ExitPopHandler.h"

#include "engagement/PopupMotion.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/SceneObject.h"
#include "platform/device/AppActivity.h"
#include "platform/ui/Widgets.h"

namespace game {

void ExitPopHandler::OnCreated() {
    if (ExitInNoNet) ExitInNoNet->Activate(false);
}

void ExitPopHandler::EveryFrame() {
    if (listensToBackKey && sluice::Input::KeyPressed(sluice::Key::Back)) BackPressed();
}

bool ExitPopHandler::Showing() const {
    return ExitInNoNet && ExitInNoNet->activeOwn();
}

void ExitPopHandler::BackPressed() {
    if (Showing()) {
        ExitInNoNet->Activate(false);
        isNativeExtiOpened = false;
        return;
    }
    if (ExitInNoNet) ExitInNoNet->Activate(true);
    // The entrances overlap: yes grows from 0.4 s to 0.9 s, no from 0.5 s to 1.0 s.
    PopupMotion::SlideIn(PopUp.Get());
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
