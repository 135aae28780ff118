#pragma once
// The effects the screens play themselves, and playing a cue on the scene's sound manager.
#include "level_play/session/SoundCue.h"

namespace game {

class SoundManager;

namespace ScreenSounds {
constexpr SoundCue kButtonPress{3, 0};
constexpr SoundCue kKeyCollected{4, 3};
}  // namespace ScreenSounds

// Plays the cue's clip on its player after delaySeconds of game time; nothing without a
// sound manager or for a player number outside 1 to 4.
void PlayCue(SoundManager* sounds, SoundCue cue, float delaySeconds = 0);

}  // namespace game
