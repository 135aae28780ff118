#pragma once
// A tune as notes on General MIDI channels, and its Standard MIDI File. The music tool writes
// our compositions through this, then renders the file.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace music {

struct NoteEvent {
    int channel = 0;
    double beat = 0;    // start, in quarter notes from the tune's start
    double length = 1;  // in quarter notes
    int pitch = 60;     // MIDI note number
    int velocity = 90;
};

struct ChannelSetup {
    int program = 0;  // General MIDI program 0..127 (channel 9 is the drum kit)
    int volume = 100;
    int pan = 64;
    int reverb = 40;
};

class Score {
  public:
    explicit Score(double beatsPerMinute) : beatsPerMinute_(beatsPerMinute) {}

    void Setup(int channel, ChannelSetup setup) {
        channels_.at(channel) = setup;
        used_[channel] = true;
    }
    void Note(int channel, double beat, double length, int pitch, int velocity);
    // A line in note names: "e5/2 g5/1 r/1 c#6/4", each with its length in eighth notes
    // ("r" rests). Returns the beat after the last note.
    double Line(int channel, double beat, std::string_view notes, int velocity, int transpose = 0);

    double beatsPerMinute() const { return beatsPerMinute_; }
    const std::vector<NoteEvent>& notes() const { return notes_; }
    // The last note's end, in beats.
    double End() const;
    // Format 0, 480 ticks to the quarter note.
    std::vector<std::uint8_t> MidiFile() const;

  private:
    double beatsPerMinute_;
    std::array<ChannelSetup, 16> channels_{};
    std::array<bool, 16> used_{};
    std::vector<NoteEvent> notes_;
};

// The note number of a name such as "c4" (middle C, 60), "f#5" or "bb3"; -1 when malformed.
int PitchOf(std::string_view name);

}  // namespace music
