#pragma once
// A sound effect by player number (1 to 4) and clip index on the scene's sound manager.
namespace game {

struct SoundCue {
    int player = 1;
    int clip = 0;
};

// The effects level play asks for.
namespace LevelSounds {
constexpr SoundCue kPinPulled{3, 1};
constexpr SoundCue kCannonEmpty{3, 4};
constexpr SoundCue kDropKept{2, 2};
constexpr SoundCue kTargetFull{4, 5};
constexpr SoundCue kStarsWon{2, 3};
constexpr SoundCue kLevelShown{4, 4};
}  // namespace LevelSounds

}  // namespace game
