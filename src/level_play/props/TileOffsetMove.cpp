#include "level_play/props/TileOffsetMove.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace game {

void TileOffsetMove::EveryFrame() {
    offset += sluice::Time::deltaTime() * speed;
    sluice::SpriteView* sprite = thisMat ? thisMat.Get() : sceneObject()->Get<sluice::SpriteView>();
    if (sprite) sprite->textureOffset = {offset, 0};
}

}  // namespace game
