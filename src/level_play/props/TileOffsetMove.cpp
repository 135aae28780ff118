/*
 * Adds speed times frame time to a running offset and writes it as the texture's x offset, with y
 * held at 0.
 */
#include "level_play/props/TileOffsetMove.h"

#include "platform/core/GameClock.h"
#include "platform/core/SceneObject.h"

namespace game {

void TileOffsetMove::EveryFrame() {
    offset += sluice::GameClock::frameTime() * speed;
    sluice::SpriteView* sprite = thisMat ? thisMat.Get() : sceneObject()->Get<sluice::SpriteView>();
    if (sprite) sprite->textureOffset = {offset, 0};
}

}  // namespace game
