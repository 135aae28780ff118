#include "screens/FishOrOfferPage.h"

#include "screens/UIHandlerBase.h"

void FishOrOfferPage::OnEnable() {
    // The offer switches its own card on before the page opens; the countdown says which.
    const BaseGame::UIHandlerBase* ui = BaseGame::UIHandlerBase::Instance;
    const bool offer = ui && ui->startTimer;
    if (fishCard) fishCard->SetActive(!offer);
    if (!offer && offerCard) offerCard->SetActive(false);
}
