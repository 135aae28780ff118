#pragma once
// The game's tunes: name, tempo and length in bars. The music tool composes them to exactly
// these lengths and renders them into "<name>.ogg" in the music folder; the game knows their
// lengths from here without opening a file.
#include <array>
#include <string_view>

namespace sluice {

struct MusicTrack {
    std::string_view name;
    double beatsPerMinute;
    int bars;         // of four beats
    bool loops;       // a looping tune ends exactly where it starts again
    double tail = 0;  // seconds of ringing kept after the last bar of a one-off tune

    double seconds() const { return bars * 4 * 60.0 / beatsPerMinute + tail; }
};

inline constexpr std::array<MusicTrack, 6> kMusicTracks = {{
    {"music_menu", 92, 16, true},
    {"music_play", 104, 28, true},
    {"music_boss", 126, 24, true},
    {"music_bonus", 144, 24, true},
    {"music_complete", 120, 2, false, 1.5},
    {"music_fail", 84, 1, false, 1.6},
}};

}  // namespace sluice
