/*
 * Compares the controller's current page with the list and touches only targets whose own active
 * flag is wrong; without a controller the page counts as -1.
 */
#include "screens/HiddenOnPages.h"

#include <algorithm>

#include "screens/UIHandlerBase.h"

namespace game {

void HiddenOnPages::AfterEveryFrame() {
    const game::UIHandlerBase* ui = game::UIHandlerBase::Instance;
    const int page = ui ? ui->currentPageIndex : -1;
    const bool hide = std::find(pages.begin(), pages.end(), page) != pages.end();
    for (const auto& t : targets)
        if (t && t->activeOwn() == hide) t->Activate(!hide);
}

}  // namespace game
