/*
 * Turns a cue's player number into the matching call on the sound manager, so the number decides
 * which clip list the cue's clip index is looked up in.
 */
#include "screens/ScreenSounds.h"

#include "screens/SoundManager.h"

namespace game {

void PlayCue(SoundManager* sounds, SoundCue cue, float delaySeconds) {
    if (!sounds) return;
    switch (cue.player) {
        case 1:
            sounds->PlaySource1Clip(cue.clip, delaySeconds);
            break;
        case 2:
            sounds->PlaySource2Clip(cue.clip, delaySeconds);
            break;
        case 3:
            sounds->PlaySource3Clip(cue.clip, delaySeconds);
            break;
        case 4:
            sounds->PlaySource4Clip(cue.clip, delaySeconds);
            break;
        default:
            break;
    }
}

}  // namespace game
