/*
 * Writes six tunes note by note into a Score, with time counted in quarter notes and four of them
 * to a bar. Compose picks a tune by its track name and returns the finished Score. The tune
 * functions own the clock: they work out the beat at which a bar starts and pass it to Pad,
 * Arpeggio, Bass and Drums, which append notes from there and keep no state. Melodies are strings
 * that Score::Line parses, one bar to a string in the tables.
 */
#include "tools/music/Compositions.h"

#include <vector>

namespace music {
namespace {

// General MIDI programs and drum keys used below.
enum Program {
    kElectricPiano = 4,
    kCelesta = 8,
    kGlockenspiel = 9,
    kVibraphone = 11,
    kMarimba = 12,
    kXylophone = 13,
    kAcousticBass = 32,
    kFingeredBass = 33,
    kSlapBass = 36,
    kSynthBass = 38,
    kTremoloStrings = 44,
    kPizzicato = 45,
    kTimpani = 47,
    kStrings = 48,
    kTrombone = 57,
    kBrass = 61,
    kClarinet = 71,
    kFlute = 73,
    kWarmPad = 89,
    kKalimba = 108,
    kSteelDrums = 114,
    kTaiko = 116
};
// On the drum channel the pitch of a note picks the instrument, so these go where other channels
// pass a pitch.
enum Drum {
    kKick = 36,
    kSideStick = 37,
    kSnare = 38,
    kClap = 39,
    kClosedHat = 42,
    kLowTom = 45,
    kOpenHat = 46,
    kMidTom = 47,
    kHighTom = 50,
    kCrash = 49,
    kRide = 51,
    kTambourine = 54,
    kShaker = 70,
    kHighConga = 62,
    kLowConga = 64
};
// Channels count from 0, so this is General MIDI's channel 10. MidiFile sends no program change
// for it, so the 0 that the tunes give as its program has no effect.
constexpr int kDrums = 9;

// Both members hold MIDI note numbers. Arpeggio and Boss read tones[0], so a chord needs at least
// one tone.
struct Chord {
    int root;                // bass note
    std::vector<int> tones;  // chord tones above middle C's octave
};

// Chord names to notes: root in the bass octave, three or four tones for the pads.
Chord C(int root, std::vector<int> intervals) {
    std::vector<int> tones;
    // The tones start two octaves over the bass: Major(kF) has root 41 and tones 65, 69 and 72.
    // Lowering a root by 12 therefore lowers the whole chord.
    for (int i : intervals) tones.push_back(root + 24 + i);
    return {root, tones};
}
Chord Major(int root) {
    return C(root, {0, 4, 7});
}
Chord Minor(int root) {
    return C(root, {0, 3, 7});
}
Chord Seventh(int root) {
    return C(root, {0, 4, 7, 10});
}
Chord MajorSeventh(int root) {
    return C(root, {0, 4, 7, 11});
}
Chord MinorSeventh(int root) {
    return C(root, {0, 3, 7, 10});
}

// Bass notes an octave under middle C.
constexpr int kC = 48, kD = 50, kE = 52, kF = 41, kG = 43, kA = 45, kBb = 46, kB = 47;

void Pad(Score& s, int ch, double beat, const Chord& c, double beats, int velocity) {
    // Stops 2% early, at 3.92 beats for a bar of 4, so a tone shared with the next chord is struck
    // afresh after a short gap.
    for (int t : c.tones) s.Note(ch, beat, beats * 0.98, t, velocity);
}

// Chord tones going up and down in eighths over a bar.
void Arpeggio(Score& s, int ch, double beat, const Chord& c, int velocity, int octave = 12,
              bool down = false) {
    std::vector<int> up = c.tones;
    // The root's octave goes on top, which gives a triad the fourth note that kOrder asks for. In
    // a seventh chord index 3 is the seventh instead.
    up.push_back(c.tones[0] + 12);
    static constexpr int kOrder[8] = {0, 1, 2, 3, 2, 1, 2, 1};
    for (int i = 0; i < 8; ++i) {
        // Going down reads the same cycle from its fourth step: 3, 2, 1, 2, 1, 0, 1, 2.
        const int k = down ? kOrder[(i + 3) % 8] : kOrder[i];
        const int v = velocity - (i % 2 ? 12 : 0);
        s.Note(ch, beat + i * 0.5, 0.45, up[static_cast<std::size_t>(k) % up.size()] + octave, v);
    }
}

// Root, fifth and a passing note, or a walking line.
void Bass(Score& s, int ch, double beat, const Chord& c, const Chord& next, int velocity,
          bool walk) {
    if (!walk) {
        s.Note(ch, beat, 1.4, c.root, velocity);
        s.Note(ch, beat + 1.5, 0.45, c.root + 12, velocity - 20);
        s.Note(ch, beat + 2, 1.4, c.root + 7, velocity - 8);
        // The last eighth leads into the next bar from a semitone away: from C (48) to F (41) it
        // plays 42, from G (43) to C (48) it plays 47. An unchanged root is approached from above.
        s.Note(ch, beat + 3.5, 0.45, next.root + (next.root > c.root ? -1 : 1), velocity - 14);
        return;
    }
    // The walking line is root, fifth, octave, fifth on the beats; it does not depend on next.
    const int steps[4] = {0, 7, 12, 7};
    for (int i = 0; i < 4; ++i) s.Note(ch, beat + i, 0.9, c.root + steps[i], velocity - i * 4);
}

// How busy a bar of drums is. Light, Full and Fill add kick, backbeat and closed hat to the
// shaker; Full puts in an extra kick and open hats, and Fill runs down the toms in the second
// half.
enum class Groove { None, Shaker, Light, Full, Fill };

void Drums(Score& s, double beat, Groove g, int velocity) {
    if (g == Groove::None) return;
    // One pass for each eighth: i % 4 == 0 means beats one and three, i % 4 == 2 means two and
    // four, and odd i falls between beats.
    for (int i = 0; i < 8; ++i) {
        const double t = beat + i * 0.5;
        // At velocity 84 the shaker gets 64 on the beat and 54 between. Score::Note clamps
        // whatever these subtractions give to 1..127.
        s.Note(kDrums, t, 0.25, kShaker, velocity - 30 + (i % 2 ? 0 : 10));
        if (g == Groove::Shaker) continue;
        if (i % 4 == 0) s.Note(kDrums, t, 0.25, kKick, velocity);
        if (g == Groove::Full && i == 5) s.Note(kDrums, t, 0.25, kKick, velocity - 15);
        if (i % 4 == 2)
            s.Note(kDrums, t, 0.25, g == Groove::Light ? kSideStick : kSnare, velocity - 10);
        s.Note(kDrums, t, 0.25, kClosedHat, velocity - 35 + (i % 2 ? 0 : 8));
        if (g == Groove::Full && i % 2 == 1) s.Note(kDrums, t, 0.25, kOpenHat, velocity - 40);
        // The fill takes the last four eighths: high tom twice, then 47 (kMidTom) and 47 - 2 = 45,
        // which is kLowTom.
        if (g == Groove::Fill && i >= 4)
            s.Note(kDrums, t, 0.25, i < 6 ? kHighTom : kMidTom - (i - 6) * 2, velocity - 5);
    }
}

// Play: a bright tune on marimba, flute and kalimba over a light band; intro, A, B, A' on
// other instruments with a fuller groove, and a turnaround back to the start (64.6 s).
Score Play() {
    // 28 bars of 4 beats at 104 beats a minute give the length: 112 * 60 / 104 = 64.6 seconds.
    Score s(104);
    // The braces hold program, volume, pan and reverb in that order; pan 64 is the centre.
    s.Setup(0, {kMarimba, 104, 50, 40});
    s.Setup(1, {kFlute, 92, 78, 60});
    s.Setup(2, {kFingeredBass, 104, 64, 20});
    s.Setup(3, {kKalimba, 78, 90, 50});
    s.Setup(4, {kStrings, 56, 64, 80});
    s.Setup(5, {kGlockenspiel, 60, 40, 70});
    s.Setup(kDrums, {0, 88, 64, 30});
    const Chord a[8] = {Major(kC), Minor(kA), Major(kF), Major(kG),
                        Major(kC), Minor(kA), Minor(kD), Seventh(kG)};
    const Chord b[8] = {MajorSeventh(kF), Major(kG), Minor(kE), Minor(kA),
                        Major(kF),        Major(kG), Major(kC), Major(kC)};
    // Each string fills one bar, eight eighths with rests counted. Nothing checks the sum: the
    // next bar starts on its own beat, so a wrong length leaves a hole or an overlap without
    // moving the rest.
    const char* melodyA[8] = {"e5/2 g5/2 c6/3 g5/1", "a5/2 g5/1 e5/1 c5/4", "f5/2 a5/2 c6/2 a5/2",
                              "g5/3 f5/1 e5/2 d5/2", "e5/2 g5/2 c6/2 e6/2", "d6/2 c6/1 a5/1 e5/4",
                              "f5/2 a5/2 d6/2 c6/2", "b5/4 g5/2 r/2"};
    const char* melodyB[8] = {
        "a5/3 c6/1 a5/2 f5/2", "g5/4 d5/2 g5/2",      "b5/3 g5/1 e5/2 b5/2", "c6/4 a5/4",
        "a5/2 c6/2 f6/2 e6/2", "d6/3 c6/1 b5/2 g5/2", "c6/4 e6/2 d6/2",      "c6/6 r/2"};
    // The answer phrase the marimba plays under the flute's A'.
    const char* answer[8] = {"r/4 c5/1 e5/1 g5/2", "r/4 e5/2 a5/2",          "r/4 f5/1 a5/1 c6/2",
                             "r/4 d5/2 b4/2",      "r/4 g5/1 e5/1 c5/2",     "r/4 a4/2 c5/2",
                             "r/4 a4/1 d5/1 f5/2", "r/2 g5/1 f5/1 d5/2 b4/2"};
    double beat = 0;
    // Writes the accompaniment of one bar, then moves beat on by 4. It captures beat by reference,
    // so whatever sounds together with a bar has to be written before the call.
    auto bar = [&](const Chord& c, const Chord& next, Groove g, bool walk, bool pad) {
        Bass(s, 2, beat, c, next, 98, walk);
        // walk also picks the direction, so over a walking bass the kalimba starts from the top.
        Arpeggio(s, 3, beat, c, 70, 12, walk);
        if (pad) Pad(s, 4, beat, c, 4, 52);
        Drums(s, beat, g, 84);
        beat += 4;
    };
    // Intro, two bars.
    bar(a[0], a[0], Groove::Shaker, false, false);
    bar(a[3], a[0], Groove::Shaker, false, false);
    // A: the tune on marimba.
    for (int i = 0; i < 8; ++i) {
        s.Line(0, beat, melodyA[i], 96);
        bar(a[i], a[(i + 1) % 8], i < 4 ? Groove::Light : Groove::Full, false, false);
    }
    // B: the flute takes a new tune over strings.
    for (int i = 0; i < 8; ++i) {
        s.Line(1, beat, melodyB[i], 90);
        if (i % 2 == 1) s.Line(5, beat, "r/6 g6/1 e6/1", 50);
        bar(b[i], b[(i + 1) % 8], i == 7 ? Groove::Fill : Groove::Full, true, true);
    }
    // A': the tune on flute an octave up, the marimba answering, glockenspiel sparkle.
    s.Note(kDrums, beat, 1, kCrash, 80);
    for (int i = 0; i < 8; ++i) {
        s.Line(1, beat, melodyA[i], 88);
        s.Line(0, beat, answer[i], 82, -12);
        if (i % 2 == 0) s.Line(5, beat, "r/4 c7/1 g6/1 e6/2", 44);
        bar(a[i], a[(i + 1) % 8], Groove::Full, i % 2 == 1, i >= 4);
    }
    // Turnaround to the intro.
    s.Line(0, beat, "a5/1 g5/1 f5/1 e5/1 d5/1 c5/1 d5/2 g5/1 f5/1 e5/1 d5/1 b4/1 g4/1 b4/2", 88);
    // The line above spans sixteen eighths, so it is written once, before the two calls that each
    // move beat by a bar.
    bar(Major(kF), Major(kG), Groove::Light, false, true);
    // Giving C as the next chord makes the bass end on 47, a semitone under the root of the first
    // bar.
    bar(Seventh(kG), Major(kC), Groove::Fill, false, true);
    return s;
}

// Menu: a calm electric-piano groove with a vibraphone tune (41.7 s).
Score Menu() {
    Score s(92);
    s.Setup(0, {kVibraphone, 96, 70, 70});
    s.Setup(1, {kElectricPiano, 84, 50, 50});
    s.Setup(2, {kAcousticBass, 106, 64, 20});
    s.Setup(3, {kWarmPad, 52, 64, 90});
    s.Setup(kDrums, {0, 70, 64, 40});
    // D, Bb and A drop an octave to 38, 34 and 33, as C does in the table, so the roots stay
    // between 33 and 43 and the chords built on them keep close together.
    const int F = kF, D = kD - 12, G = kG, Bb = kBb - 12, A = kA - 12;
    const Chord chords[16] = {
        MajorSeventh(F),  MinorSeventh(D),  MinorSeventh(G),  Seventh(kC - 12),
        MajorSeventh(F),  MinorSeventh(D),  MajorSeventh(Bb), Seventh(kC - 12),
        MajorSeventh(Bb), Seventh(kC - 12), MinorSeventh(A),  MinorSeventh(D),
        MinorSeventh(G),  Seventh(kC - 12), MajorSeventh(F),  MajorSeventh(F)};
    const char* tune[16] = {"c6/3 a5/1 f5/4",
                            "r/2 d6/2 c6/2 a5/2",
                            "bb5/3 a5/1 g5/4",
                            "r/2 e5/2 g5/2 bb5/2",
                            "a5/3 c6/1 f6/4",
                            "e6/2 d6/2 a5/4",
                            "d6/3 c6/1 bb5/2 a5/2",
                            "g5/6 r/2",
                            "f6/3 d6/1 bb5/4",
                            "r/2 c6/2 e6/2 g6/2",
                            "e6/3 c6/1 a5/4",
                            "r/2 f5/2 a5/2 d6/2",
                            "c6/3 bb5/1 a5/2 g5/2",
                            "bb5/2 a5/2 g5/2 e5/2",
                            "f5/8",
                            "r/4 a5/1 c6/1 e6/2"};
    for (int bar = 0; bar < 16; ++bar) {
        const double beat = bar * 4;
        const Chord& c = chords[bar];
        const Chord& next = chords[(bar + 1) % 16];
        // The first two bars are a lead-in without the tune. From bar 8 it gets louder, as the pad
        // enters and the bass starts to walk.
        if (bar >= 2) s.Line(0, beat, tune[bar], bar >= 8 ? 92 : 86);
        // Comping: a chord on beat one and the "and" of two.
        for (double t : {0.0, 1.5, 3.0})
            for (int tone : c.tones) s.Note(1, beat + t, t == 1.5 ? 1.2 : 0.9, tone, 60);
        if (bar >= 8) Pad(s, 3, beat, c, 4, 48);
        Bass(s, 2, beat, c, next, 92, bar >= 8);
        for (int i = 0; i < 4; ++i) {
            s.Note(kDrums, beat + i, 0.25, kRide, 52 + (i % 2 ? 0 : 8));
            // About two thirds of the way to the next beat, which gives the ride a swung feel.
            s.Note(kDrums, beat + i + 0.66, 0.2, kRide, 36);
            if (i % 2 == 1) s.Note(kDrums, beat + i, 0.25, kSideStick, 52);
        }
    }
    return s;
}

// Boss: D minor, driving strings, brass calls and drums, three rising sections (45.7 s).
Score Boss() {
    Score s(126);
    s.Setup(0, {kStrings, 96, 50, 50});
    s.Setup(1, {kBrass, 98, 76, 50});
    s.Setup(2, {kSynthBass, 96, 64, 10});
    s.Setup(3, {kTimpani, 100, 64, 40});
    s.Setup(4, {kTremoloStrings, 70, 90, 60});
    s.Setup(5, {kTaiko, 96, 64, 40});
    s.Setup(kDrums, {0, 90, 64, 30});
    const Chord chords[8] = {Minor(kD - 12), Minor(kD - 12), Major(kBb - 12), Major(kC - 12),
                             Minor(kD - 12), Minor(kD - 12), Minor(kG),       Major(kA)};
    const char* call[8] = {"d5/3 f5/1 a5/4",  "g5/2 f5/2 e5/2 d5/2", "f5/3 d5/1 bb4/4",
                           "c5/2 e5/2 g5/4",  "d5/3 f5/1 a5/2 d6/2", "c6/2 a5/2 f5/4",
                           "g5/3 bb5/1 d6/4", "c#6/4 e5/2 a5/2"};
    for (int bar = 0; bar < 24; ++bar) {
        const int section = bar / 8, i = bar % 8;
        const double beat = bar * 4;
        const Chord& c = chords[i];
        // Staccato eighths on the root and fifth.
        for (int k = 0; k < 8; ++k) {
            // For D minor tones[0] is 62, so the first two sections play 50, with the fifth, 57,
            // on every fourth eighth; the last section plays an octave higher, 62 and 69.
            const int tone = c.tones[0] + (k % 4 == 3 ? 7 : 0) - (section == 2 ? 0 : 12);
            s.Note(0, beat + k * 0.5, 0.3, tone, k % 2 ? 78 : 92);
        }
        // The bass an octave under the chord's root, kept out of the lowest octave.
        const int bass = c.root < 40 ? c.root : c.root - 12;
        // Roots 34, 36 and 38 stay where they are, while 43 and 45 drop to 31 and 33. The last
        // eighth jumps up an octave.
        for (int k = 0; k < 8; ++k) s.Note(2, beat + k * 0.5, 0.4, bass + (k == 7 ? 12 : 0), 100);
        s.Note(3, beat, 1, c.root, 100);
        s.Note(3, beat + 2, 1, c.root + 7, 90);
        if (section >= 1) s.Line(1, beat, call[i], section == 2 ? 104 : 94);
        if (section == 2) Pad(s, 4, beat, c, 4, 60);
        for (int k = 0; k < 8; ++k) {
            const double t = beat + k * 0.5;
            if (k % 2 == 0 || (section >= 1 && k == 7)) s.Note(kDrums, t, 0.25, kKick, 96);
            if (k % 4 == 2) s.Note(kDrums, t, 0.25, kSnare, 92);
            if (section >= 1) s.Note(kDrums, t, 0.25, kClosedHat, 56 + (k % 2 ? 0 : 10));
        }
        // The last bar of each section closes with taiko strokes on beats three and four and on
        // the eighth after.
        if (i == 7) {
            s.Note(5, beat + 2, 1, 60, 110);
            s.Note(5, beat + 3, 0.5, 60, 96);
            s.Note(5, beat + 3.5, 0.5, 60, 100);
        }
        if (i == 0) s.Note(kDrums, beat, 1, kCrash, section ? 90 : 70);
    }
    return s;
}

// Bonus: a quick steel-drum tune in G over slap bass and congas (40 s).
Score Bonus() {
    Score s(144);
    s.Setup(0, {kSteelDrums, 100, 64, 50});
    s.Setup(1, {kXylophone, 76, 90, 40});
    s.Setup(2, {kSlapBass, 100, 64, 10});
    s.Setup(3, {kPizzicato, 80, 40, 40});
    s.Setup(kDrums, {0, 92, 64, 30});
    const int G = kG, Cc = kC - 12, D = kD - 12, E = kE - 12;
    const Chord a[8] = {Major(G), Major(Cc), Major(D),   Major(G),
                        Minor(E), Major(Cc), Seventh(D), Major(G)};
    const Chord b[8] = {Major(Cc), Major(D), Minor(kB - 12), Minor(E),
                        Major(Cc), Major(D), Major(G),       Seventh(D)};
    const char* tuneA[8] = {"g5/1 b5/1 d6/2 b5/1 g5/1 d5/2",  "e5/1 g5/1 c6/2 e6/2 c6/2",
                            "d6/1 c6/1 b5/1 a5/1 f#5/2 a5/2", "g5/4 r/2 d5/2",
                            "e5/1 g5/1 b5/2 e6/2 b5/2",       "c6/1 b5/1 a5/1 g5/1 e5/2 g5/2",
                            "a5/2 f#5/2 d6/2 c6/2",           "b5/4 g5/2 r/2"};
    const char* tuneB[8] = {"e6/2 d6/1 c6/1 g5/4",       "f#5/2 a5/2 d6/4",
                            "d6/2 b5/1 a5/1 f#5/4",      "g5/2 b5/2 e6/4",
                            "e6/1 f#6/1 g6/2 e6/2 c6/2", "d6/2 a5/2 f#5/4",
                            "g5/1 a5/1 b5/1 d6/1 g6/4",  "f#6/2 e6/2 d6/2 c6/2"};
    for (int bar = 0; bar < 24; ++bar) {
        const int section = bar / 8, i = bar % 8;
        const double beat = bar * 4;
        // The form is A, B, A: the middle section takes its chords and tune from the b tables. The
        // last one plays tune A an octave up while the xylophone doubles it at the written pitch.
        const Chord& c = section == 1 ? b[i] : a[i];
        s.Line(0, beat, section == 1 ? tuneB[i] : tuneA[i], 96, section == 2 ? 12 : 0);
        if (section == 2) s.Line(1, beat, tuneA[i], 70);
        // Bass: root, octave pop, fifth.
        s.Note(2, beat, 0.45, c.root, 104);
        s.Note(2, beat + 0.75, 0.25, c.root + 12, 86);
        s.Note(2, beat + 1.5, 0.45, c.root + 7, 96);
        s.Note(2, beat + 2, 0.45, c.root, 100);
        // Ten semitones over the root is a minor seventh, played under major and minor chords
        // alike.
        s.Note(2, beat + 3, 0.45, c.root + 10, 84);
        s.Note(2, beat + 3.5, 0.45, c.root + 12, 90);
        for (int k : {1, 3})
            for (int tone : c.tones) s.Note(3, beat + k, 0.4, tone, 70);
        for (int k = 0; k < 8; ++k) {
            const double t = beat + k * 0.5;
            if (k == 0 || k == 3 || k == 4) s.Note(kDrums, t, 0.25, kKick, 92);
            if (k == 2 || k == 6) s.Note(kDrums, t, 0.25, kClap, 80);
            s.Note(kDrums, t, 0.25, kTambourine, k % 2 ? 62 : 48);
            if (k == 1 || k == 4 || k == 6)
                s.Note(kDrums, t, 0.25, k == 4 ? kLowConga : kHighConga, 80);
        }
    }
    return s;
}

// Level complete: a rising fanfare and a held chord.
Score Complete() {
    Score s(120);
    s.Setup(0, {kBrass, 100, 64, 60});
    s.Setup(1, {kGlockenspiel, 90, 70, 70});
    s.Setup(2, {kStrings, 90, 64, 80});
    s.Setup(3, {kTimpani, 96, 64, 50});
    s.Setup(kDrums, {0, 90, 64, 60});
    // Both lines last eight eighths, so they end at beat 4, where the held chord, the timpani
    // stroke and the crash come in together.
    s.Line(0, 0, "c5/1 e5/1 g5/1 c6/3 a5/1 c6/1", 100);
    s.Line(1, 0, "c6/1 e6/1 g6/1 c7/5", 84);
    for (int p : {60, 64, 67, 72}) s.Note(0, 4, 3.4, p, 96);
    for (int p : {48, 55, 64, 72, 76}) s.Note(2, 4, 3.6, p, 92);
    s.Note(1, 4, 2, 84, 90);
    s.Note(1, 4, 2, 88, 80);
    // A roll in sixteenths from beat 2, growing from velocity 60 to 102, which leads to the stroke
    // of 110 on beat 4.
    for (int k = 0; k < 8; ++k) s.Note(3, 2 + k * 0.25, 0.25, 36, 60 + k * 6);
    s.Note(3, 4, 1, 36, 110);
    s.Note(kDrums, 4, 1, kCrash, 96);
    return s;
}

// Level failed: a falling trombone and a low pizzicato.
Score Fail() {
    Score s(84);
    s.Setup(0, {kTrombone, 100, 64, 60});
    s.Setup(1, {kClarinet, 80, 50, 60});
    s.Setup(2, {kPizzicato, 100, 64, 40});
    // Lengths may be fractions: 1.6 eighths is 0.8 of a beat, so the notes start at 0, 0.8, 1.6
    // and 2.4. The clarinet falls in step, sixteen semitones higher.
    s.Line(0, 0, "g3/1.6 f#3/1.6 f3/1.6 e3/3.2", 92);
    s.Line(1, 0, "b4/1.6 a#4/1.6 a4/1.6 g#4/3.2", 64);
    s.Note(2, 3.6, 0.5, 40, 100);
    s.Note(2, 3.6, 0.5, 28, 100);
    return s;
}

}  // namespace

Score Compose(std::string_view name) {
    if (name == "music_play") return Play();
    if (name == "music_menu") return Menu();
    if (name == "music_boss") return Boss();
    if (name == "music_bonus") return Bonus();
    if (name == "music_complete") return Complete();
    if (name == "music_fail") return Fail();
    // A caller has to test for tempo 0 before it calls MidiFile, which divides by the tempo.
    return Score(0);
}

}  // namespace music
