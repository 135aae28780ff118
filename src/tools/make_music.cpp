// Makes the game's tunes: composes each score, writes it as a MIDI file, renders that file
// through FluidSynth with a General MIDI soundfont, levels it to the music loudness target
// and encodes it as Ogg Vorbis with a fixed stream serial, so the same input gives the same
// bytes every time.
//
//   sluice_make_music OUT_FOLDER SOUNDFONT [TRACK...]
//   sluice_make_music --encode MIX.wav OUT.ogg    (a recording of the game's mix, for review)
#include <fluidsynth.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/audio/Loudness.h"
#include "platform/audio/MusicTracks.h"
#include "platform/audio/SoundClips.h"
#include "tools/music/Compositions.h"

namespace {

constexpr int kRate = sluice::SoundClips::kSampleRate;
constexpr double kRingSeconds = 3.0;  // rendered past the end: the reverb's and notes' ringing

// A file that could not be opened also gives false, since writing to a failed stream leaves it
// failed.
bool WriteFile(const std::filesystem::path& path, const void* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(out);
}

// Interleaved stereo of the MIDI file, `frames` long.
std::vector<float> Render(const std::filesystem::path& midi, const std::string& soundfont,
                          std::size_t frames) {
    // The settings must outlive the synth, and the synth its player, so they are deleted in the
    // reverse order of creation below.
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", kRate);
    fluid_settings_setint(settings, "synth.cpu-cores", 1);
    fluid_settings_setint(settings, "synth.polyphony", 256);
    fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
    fluid_settings_setnum(settings, "synth.gain", 0.5);
    // Ties the player's clock to the samples rendered instead of to the system timer. Without it,
    // notes would land according to how fast this loop happens to run.
    fluid_settings_setstr(settings, "player.timing-source", "sample");
    fluid_synth_t* synth = new_fluid_synth(settings);
    std::vector<float> out;
    // On failure out stays empty, which main takes as the sign to stop.
    if (fluid_synth_sfload(synth, soundfont.c_str(), 1) == FLUID_FAILED) {
        std::fprintf(stderr, "music: cannot load the soundfont %s\n", soundfont.c_str());
    } else {
        fluid_player_t* player = new_fluid_player(synth);
        fluid_player_add(player, midi.c_str());
        fluid_player_play(player);
        out.resize(frames * 2);
        std::vector<float> left(512), right(512);
        for (std::size_t at = 0; at < frames; at += 512) {
            // The last block is cut to what remains: 1300 frames are rendered as 512, 512 and 276.
            const int n = static_cast<int>(std::min<std::size_t>(512, frames - at));
            fluid_synth_write_float(synth, n, left.data(), 0, 1, right.data(), 0, 1);
            for (int i = 0; i < n; ++i) {
                out[(at + i) * 2] = left[i];
                out[(at + i) * 2 + 1] = right[i];
            }
        }
        fluid_player_stop(player);
        delete_fluid_player(player);
    }
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return out;
}

// A 32-bit FNV-1a hash of the name; the unsigned arithmetic wraps by design. The cast keeps the
// result the same whether char is signed or not.
std::uint32_t Serial(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

// Expects interleaved stereo at kRate. The whole stream is collected in memory and written once at
// the end; false means that the encoder refused the settings or the file could not be written.
bool Encode(const std::filesystem::path& path, std::string_view name,
            const std::vector<float>& stereo, float quality = 0.4f) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 2, kRate, quality) != 0) return false;
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "TITLE", std::string(name).c_str());
    vorbis_comment_add_tag(&comment, "ARTIST", "Sluice");
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // Stream serials are customarily random; deriving this one from the name keeps the output
    // repeatable. The mask drops the top bit so that the value fits a non-negative int.
    ogg_stream_init(&stream, static_cast<int>(Serial(name) & 0x7fffffff));
    std::vector<unsigned char> bytes;
    ogg_page page;
    auto take = [&](const ogg_page& p) {
        bytes.insert(bytes.end(), p.header, p.header + p.header_len);
        bytes.insert(bytes.end(), p.body, p.body + p.body_len);
    };
    // The three header packets are flushed out at once, because the Ogg mapping of Vorbis wants
    // the audio to begin on a fresh page.
    ogg_packet head, comm, code;
    vorbis_analysis_headerout(&dsp, &comment, &head, &comm, &code);
    ogg_stream_packetin(&stream, &head);
    ogg_stream_packetin(&stream, &comm);
    ogg_stream_packetin(&stream, &code);
    while (ogg_stream_flush(&stream, &page)) take(page);

    const std::size_t frames = stereo.size() / 2;
    std::size_t at = 0;
    // Runs until the page marked as the end of the stream has been taken, not merely until the
    // samples run out. For 2500 frames the rounds feed 1024, 1024 and 452, then 0.
    for (bool done = false; !done;) {
        const std::size_t n = std::min<std::size_t>(1024, frames - at);
        if (n == 0) {
            // Zero samples tell the encoder that the input is over; it then releases its last
            // blocks and marks the final packet.
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            // The encoder wants one array per channel, so the interleaved pairs are split here.
            // The buffer belongs to the encoder.
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (std::size_t i = 0; i < n; ++i) {
                buffer[0][i] = stereo[(at + i) * 2];
                buffer[1][i] = stereo[(at + i) * 2 + 1];
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            at += n;
        }
        // One feeding may yield no block or several, as the encoder gathers samples until a block
        // is full.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // No packet is passed because the packets are fetched from the bitrate management just
            // below.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) {
                    take(page);
                    if (ogg_page_eos(&page)) done = true;
                }
            }
        }
    }
    // The block goes before the state it was made from, and info goes last because that state
    // refers to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return WriteFile(path, bytes.data(), bytes.size());
}

void Quiet(int, const char*, void*) {}

// A 16-bit stereo WAV at kRate as the recorder writes it; empty when it is anything else.
std::vector<float> ReadWav(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), {});
    auto u32 = [&](std::size_t at) {
        // The top byte is widened to unsigned before the shift, since shifting it as an int could
        // reach the sign bit.
        return static_cast<std::uint32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 |
                                          static_cast<std::uint32_t>(b[at + 3]) << 24);
    };
    auto u16 = [&](std::size_t at) { return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8); };
    // A file that could not be opened arrives here empty and fails the size test, so the later
    // comparisons have bytes to look at.
    if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(&b[8], "WAVE", 4))
        return {};
    bool format = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::uint32_t size = u32(at + 4);
        // A chunk may not claim more bytes than are left. The loop condition guarantees the eight
        // header bytes, so the subtraction cannot wrap.
        if (size > b.size() - at - 8) return {};
        // Within the chunk: format tag 1 (plain PCM), two channels, the sample rate, and 16 bits
        // per sample. The size test keeps these reads inside the chunk.
        if (!std::memcmp(&b[at], "fmt ", 4) && size >= 16)
            format = u16(at + 8) == 1 && u16(at + 10) == 2 && u32(at + 12) == kRate &&
                     u16(at + 22) == 16;
        // A data chunk counts only after a matching format chunk. Samples are divided by 32768, so
        // -32768 becomes -1.0 and 32767 falls just short of 1.0.
        if (!std::memcmp(&b[at], "data", 4) && format) {
            std::vector<float> out(size / 2);
            for (std::size_t i = 0; i < out.size(); ++i)
                out[i] = static_cast<std::int16_t>(u16(at + 8 + 2 * i)) / 32768.0f;
            return out;
        }
        // RIFF pads chunks to an even length: one of 5 bytes advances by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUT_FOLDER SOUNDFONT [TRACK...]\n", argv[0]);
        return 2;
    }
    if (argc == 4 && std::string(argv[1]) == "--encode") {
        const std::vector<float> mix = ReadWav(argv[2]);
        if (mix.empty()) {
            std::fprintf(stderr, "music: %s is not a 16-bit stereo WAV at %d Hz\n", argv[2], kRate);
            return 1;
        }
        return Encode(argv[3], "recording", mix, 0.1f) ? 0 : 1;
    }
    // Silences FluidSynth's information, debug and warning messages; its errors still reach the
    // default handler.
    for (int level : {FLUID_INFO, FLUID_DBG, FLUID_WARN})
        fluid_set_log_function(level, Quiet, nullptr);
    const std::filesystem::path folder = argv[1];
    const std::string soundfont = argv[2];
    std::filesystem::create_directories(folder);
    for (const sluice::MusicTrack& track : sluice::kMusicTracks) {
        // With track names given, the others are skipped; without any, the whole list is made.
        if (argc > 3) {
            bool wanted = false;
            for (int i = 3; i < argc; ++i) wanted |= track.name == argv[i];
            if (!wanted) continue;
        }
        const std::string name(track.name);
        const music::Score score = music::Compose(track.name);
        // Four beats to the bar. The check below lets a score end up to four beats late, so 16
        // bars allow an end at beat 68. The tempo must match exactly, because the length rendered
        // is taken from the track and not from the score.
        const double beats = track.bars * 4.0;
        if (score.beatsPerMinute() != track.beatsPerMinute || score.End() > beats + 4) {
            std::fprintf(stderr, "music: %s does not fit its %d bars at %g bpm\n", name.c_str(),
                         track.bars, track.beatsPerMinute);
            return 1;
        }
        const std::vector<std::uint8_t> midi = score.MidiFile();
        const std::filesystem::path midiPath = folder / (name + ".mid");
        // Render loads the tune from this file, so it has to be written first; it stays in the
        // folder beside the Ogg file.
        if (!WriteFile(midiPath, midi.data(), midi.size())) return 1;

        const auto frames = static_cast<std::size_t>(std::lround(track.seconds() * kRate));
        const auto ring = static_cast<std::size_t>(kRingSeconds * kRate);
        std::vector<float> pcm = Render(midiPath, soundfont, frames + ring);
        if (pcm.empty()) return 1;
        // In a tune of 10 seconds, what still sounds at 10.5 is added to the sound at 0.5, so the
        // seam does not cut off ringing notes.
        if (track.loops) {
            // What rings past the end is heard over the start when the tune comes round.
            for (std::size_t i = frames * 2; i < pcm.size(); ++i) pcm[i - frames * 2] += pcm[i];
        } else {
            // A one-off tune fades over its last half second.
            const std::size_t fade = static_cast<std::size_t>(kRate / 2);
            // Counts back from the end: the last frame is multiplied by 0 and the factor climbs
            // towards 1 half a second earlier. The tune must therefore be at least that long.
            for (std::size_t i = 0; i < fade; ++i)
                for (int c = 0; c < 2; ++c)
                    pcm[(frames - 1 - i) * 2 + c] *= static_cast<float>(i) / fade;
        }
        // Drops the extra ringing, which by now has either been folded into the start or is not
        // wanted.
        pcm.resize(frames * 2);
        const double target = sluice::SoundClips::Target(track.name).loudness;
        // Levelled after the folding or fading, since both change the loudness. The ceiling is
        // lowered by a further 0.8 dB because lossy encoding can raise peaks slightly.
        sluice::Loudness::Normalize(pcm, 2, kRate, target, sluice::SoundClips::kCeilingDb - 0.8);
        // Measured on the samples handed to the encoder, so the printed figures do not describe
        // the decoded Ogg file.
        const sluice::AudioMeasure m = sluice::Loudness::Measure(pcm, 2, kRate);
        if (!Encode(folder / (name + ".ogg"), track.name, pcm)) return 1;
        std::printf("music: %-15s %6.2f s  peak %6.2f dBFS  %6.2f LUFS\n", name.c_str(), m.seconds,
                    m.peakDb, m.loudness);
    }
    return 0;
}
