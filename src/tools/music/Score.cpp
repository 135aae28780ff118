/*
 * Collects notes in beats and turns them into the bytes of a one-track MIDI file. Line splits text
 * into note names, gets each number from PitchOf and stores it through Note, which callers with
 * numbers use directly. Notes may be added in any order, because MidiFile sorts them before it
 * writes each event with its distance in ticks from the one before.
 */
#include "tools/music/Score.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace music {

int PitchOf(std::string_view name) {
    static constexpr int kSteps[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    if (name.size() < 2 || name[0] < 'a' || name[0] > 'g') return -1;
    int pitch = kSteps[name[0] - 'a'];
    std::size_t i = 1;
    if (name[i] == '#')
        ++pitch, ++i;
    else if (name[i] == 'b' && name.size() > 2)
        --pitch, ++i;
    // Exactly one digit has to remain. The length is compared first, so name[i] is not read past
    // the end for "c#".
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return -1;
    // Octave 0 starts at note 12, hence the + 1: "f#5" is 5 + 1 + 12 * 6 = 78.
    return pitch + 12 * (name[i] - '0' + 1);
}

void Score::Note(int channel, double beat, double length, int pitch, int velocity) {
    // A note-on of velocity 0 means note-off in MIDI, so the clamp starts at 1.
    notes_.push_back({channel, beat, length, pitch, std::clamp(velocity, 1, 127)});
}

double Score::Line(int channel, double beat, std::string_view notes, int velocity, int transpose) {
    std::size_t at = 0;
    while (at < notes.size()) {
        while (at < notes.size() && notes[at] == ' ') ++at;
        if (at >= notes.size()) break;
        std::size_t end = notes.find(' ', at);
        if (end == std::string_view::npos) end = notes.size();
        const std::string_view token = notes.substr(at, end - at);
        at = end;
        const std::size_t slash = token.find('/');
        const double eighths = slash == std::string_view::npos
                                   ? 1
                                   : std::atof(std::string(token.substr(slash + 1)).c_str());
        const std::string_view name = token.substr(0, slash);
        if (name != "r") {
            const int pitch = PitchOf(name);
            // A bad name ends the whole program with status 2 rather than leaving a gap in the
            // tune.
            if (pitch < 0) {
                std::fprintf(stderr, "music: bad note \"%.*s\"\n", static_cast<int>(token.size()),
                             token.data());
                std::exit(2);
            }
            // A little short of the full value, so repeated notes are heard apart.
            Note(channel, beat, eighths / 2 * 0.92, pitch + transpose, velocity);
        }
        // The beat moves by the full value, not the shortened one: "g5/3" sounds for 1.38 beats,
        // but the next note starts 1.5 after it.
        beat += eighths / 2;
    }
    return beat;
}

double Score::End() const {
    double end = 0;
    // The note added last need not end last, so all are compared; without notes the end is 0.
    for (const NoteEvent& n : notes_) end = std::max(end, n.beat + n.length);
    return end;
}

namespace {

void VarLength(std::vector<std::uint8_t>& out, std::uint32_t v) {
    std::uint8_t bytes[5];
    int n = 0;
    // Seven bits to a byte, lowest first, then written in reverse with the high bit on all but the
    // last: 480 becomes 83 60 in hex. The do loop gives 0 its one byte.
    do {
        bytes[n++] = static_cast<std::uint8_t>(v & 0x7f);
        v >>= 7;
    } while (v);
    while (n--) out.push_back(static_cast<std::uint8_t>(bytes[n] | (n ? 0x80 : 0)));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

}  // namespace

std::vector<std::uint8_t> Score::MidiFile() const {
    constexpr int kTicks = 480;
    struct Event {
        std::uint32_t tick;
        int order;  // at one tick: set-up first, then note-offs, then note-ons
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Event> events;
    // Microseconds per quarter note, sent in three bytes: 120 beats a minute gives 500000. The
    // tempo has to exceed about 3.6 for the value to fit.
    const auto tempo = static_cast<std::uint32_t>(std::lround(60'000'000.0 / beatsPerMinute_));
    events.push_back({0,
                      0,
                      {0xff, 0x51, 0x03, static_cast<std::uint8_t>(tempo >> 16),
                       static_cast<std::uint8_t>(tempo >> 8), static_cast<std::uint8_t>(tempo)}});
    for (int c = 0; c < 16; ++c) {
        if (!used_[c]) continue;
        const ChannelSetup& s = channels_[c];
        const auto ch = static_cast<std::uint8_t>(c);
        if (c != 9)
            events.push_back(
                {0,
                 0,
                 {static_cast<std::uint8_t>(0xc0 | ch), static_cast<std::uint8_t>(s.program)}});
        // Controllers 7, 10 and 91 are volume, pan and reverb; 93, chorus, is set to 0.
        for (auto [cc, v] : {std::pair{7, s.volume}, {10, s.pan}, {91, s.reverb}, {93, 0}})
            events.push_back({0,
                              0,
                              {static_cast<std::uint8_t>(0xb0 | ch), static_cast<std::uint8_t>(cc),
                               static_cast<std::uint8_t>(v)}});
    }
    // Both ends of a note are rounded from the start of the tune, so errors do not add up. Beats
    // must not be negative, as ticks are unsigned.
    auto tick = [](double beat) { return static_cast<std::uint32_t>(std::lround(beat * kTicks)); };
    for (const NoteEvent& n : notes_) {
        const auto ch = static_cast<std::uint8_t>(n.channel);
        const auto p = static_cast<std::uint8_t>(n.pitch);
        events.push_back(
            {tick(n.beat),
             2,
             {static_cast<std::uint8_t>(0x90 | ch), p, static_cast<std::uint8_t>(n.velocity)}});
        events.push_back(
            {tick(n.beat + n.length), 1, {static_cast<std::uint8_t>(0x80 | ch), p, 0}});
    }
    // Were a note-on to go before a note-off at the same tick, a repeated pitch would be cut by
    // the end of the note before it. The stable sort keeps set-up events as queued.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::vector<std::uint8_t> track;
    std::uint32_t last = 0;
    for (const Event& e : events) {
        VarLength(track, e.tick - last);
        last = e.tick;
        track.insert(track.end(), e.bytes.begin(), e.bytes.end());
    }
    // The end-of-track event is required and counts in the track length written below.
    track.insert(track.end(), {0x00, 0xff, 0x2f, 0x00});

    std::vector<std::uint8_t> file = {'M',
                                      'T',
                                      'h',
                                      'd',
                                      0,
                                      0,
                                      0,
                                      6,
                                      0,
                                      0,
                                      0,
                                      1,
                                      static_cast<std::uint8_t>(kTicks >> 8),
                                      static_cast<std::uint8_t>(kTicks & 0xff),
                                      'M',
                                      'T',
                                      'r',
                                      'k'};
    Put32(file, static_cast<std::uint32_t>(track.size()));
    file.insert(file.end(), track.begin(), track.end());
    return file;
}

}  // namespace music
