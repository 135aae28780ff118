/*
 * Scrolls a sprite's texture sideways by speed per second, whatever the frame rate; offset keeps
 * growing.
 */
#include "level_play/TileOffsetMove.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

void TileOffsetMove::Update() {
    offset += sluice::Time::deltaTime() * speed;
    sluice::SpriteRenderer* sprite = thisMat ? thisMat.Get() : gameObject()->GetComponent<sluice::SpriteRenderer>();
    if (sprite) sprite->textureOffset = {offset, 0};
}
