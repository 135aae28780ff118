#include "screens/FishOrOfferPage.h"

#include "screens/UIHandlerBase.h"

namespace game {

void FishOrOfferPage::OnBecameActive() {
    // The offer switches its own card on before the page opens; the countdown says which.
    const game::UIHandlerBase* ui = game::UIHandlerBase::Instance;
    const bool offer = ui && ui->results.startTimer;
    if (fishCard) fishCard->Activate(!offer);
    if (!offer && offerCard) offerCard->Activate(false);
}

}  // namespace game
