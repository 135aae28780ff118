#pragma once
// Our tunes, composed in code: each is the score of one of the game's music tracks.
#include <string_view>

#include "tools/music/Score.h"

namespace music {

// The score of the track of that name (see platform/audio/MusicTracks.h); an empty score of
// tempo 0 when there is none.
Score Compose(std::string_view name);

}  // namespace music
