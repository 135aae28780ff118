/*
 * Maps an action name to its method; an unknown name returns false.
 */
#include "screens/CommonUIActions.h"

namespace BaseGame {

bool CommonUIActions::CallAction(std::string_view name) {
    if (name == "ShowMoreGames") {
        ShowMoreGames();
        return true;
    }
    return false;
}

}  // namespace BaseGame
