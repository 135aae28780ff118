#pragma once
// Coins that burst out of a point on a canvas and fly to the wallet: copies of a coin
// template (an image with a UiRect, and an SoundPlayer for its sound) made under the
// template's parent. Times are seconds of game time; distances reference-canvas pixels.
#include "platform/core/SceneObject.h"

namespace game::progression {

struct CoinBurst {
    int coins = 10;
    float spread = 5;             // radius of the scatter around the start
    float moveExtraDelay = 0.5f;  // added to the random 0.4-0.8 s before each coin flies
    float fadeDelay = 1;          // the fade to transparent (over 1 s) starts after this
    float lifetime = 3;           // each copy is destroyed after this
    // Copy k plays its sound after soundDelay + k * soundStep; negative soundDelay: silent.
    float soundDelay = -1;
    float soundStep = 0;

    // Starts the burst from the centre of from (or the template's own place when null) to
    // the centre of to. Does nothing without a template.
    void Play(sluice::SceneObject* coinTemplate, sluice::SceneObject* from, sluice::SceneObject* to,
              bool audible) const;
};

}  // namespace game::progression
