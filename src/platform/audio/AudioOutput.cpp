/*
 * Turns the play state of the enabled players into SDL_mixer channels, or into nothing when
 * headless. Attach picks the output and hooks Sync to the frame end; OpenDevice falls back to
 * headless when the device fails. The mixer output renders the clips up front and keeps a voice
 * record per player, which Sync compares with the player's state to start, restart or stop its
 * sound.
 */
#include "platform/audio/AudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>

#include "platform/Log.h"
#include "platform/audio/SoundClips.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/core/Engine.h"

namespace sluice {
namespace {

// Keeps stderr quiet while the audio drivers look for a device: without one, ALSA prints a
// screenful of its own lines, and the game says it in one line of its own instead.
class QuietStderr {
  public:
    // Flushed first so that text already buffered still reaches the real stderr. The descriptor is
    // swapped for the whole process, so other threads are silenced too while this lives.
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        // Text buffered during the quiet time is flushed into /dev/null before the real descriptor
        // comes back.
        std::fflush(stderr);
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_ = -1;
};

class HeadlessOutput final : public AudioOutput {
  public:
    bool audible() const override { return false; }
    int voices() const override { return 0; }
    void Sync() override {}
};

// A WAV image in memory, so SDL_mixer converts the samples to the device's format.
std::vector<Uint8> Wav(const std::vector<std::int16_t>& pcm) {
    const Uint32 data = static_cast<Uint32>(pcm.size() * 2);
    // The header takes 44 bytes, and the size field at 4 leaves out the first 8: 3 samples give 6
    // data bytes, 50 in all and 42 in that field.
    std::vector<Uint8> w(44 + data);
    auto put32 = [&](std::size_t at, Uint32 v) { std::memcpy(&w[at], &v, 4); };
    auto put16 = [&](std::size_t at, Uint16 v) { std::memcpy(&w[at], &v, 2); };
    std::memcpy(&w[0], "RIFF", 4);
    put32(4, 36 + data);
    std::memcpy(&w[8], "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, 1);
    put32(24, SoundClips::kSampleRate);
    put32(28, SoundClips::kSampleRate * 2);
    put16(32, 2);
    put16(34, 16);
    std::memcpy(&w[36], "data", 4);
    put32(40, data);
    std::memcpy(&w[44], pcm.data(), data);  // little-endian hosts only, as SDL's own WAVs
    return w;
}

class MixerOutput final : public AudioOutput {
  public:
    MixerOutput() {
        Mix_AllocateChannels(kChannels);
        for (const SoundClip& c : SoundClips::All()) {
            // The buffer may go at the end of each round, because the mixer keeps its own copy of
            // the samples.
            const auto wav = Wav(SoundClips::Synthesize(c.name));
            Mix_Chunk* chunk =
                Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
            if (chunk) chunks_[c.name] = chunk;
        }
    }
    ~MixerOutput() override {
        // Teardown has an order: channels stop before the chunks they read are freed, and the
        // chunks go before the device closes.
        Mix_HaltChannel(-1);
        for (auto& [_, c] : chunks_) Mix_FreeChunk(c);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    bool audible() const override { return true; }
    int voices() const override {
        int n = 0;
        for (const auto& [_, v] : voices_) n += v.channel >= 0 && Mix_Playing(v.channel);
        return n;
    }

    void Sync() override {
        ++sweep_;
        for (SoundPlayer* s : SoundPlayer::Enabled()) {
            Voice& v = voices_[s];
            v.sweep = sweep_;
            const bool want = s->isPlaying();
            // The serial catches a replay of the same clip, and the name a swapped clip. A channel
            // below 0, from a full mixer or an unknown clip, makes the start be tried again on
            // each frame while the player plays.
            if (want && (v.channel < 0 || v.serial != s->playSerial() || v.clip != s->clip.name)) {
                Halt(v);
                auto it = chunks_.find(s->clip.name);
                if (it != chunks_.end())
                    v.channel = Mix_PlayChannel(-1, it->second, s->loop ? -1 : 0);
                v.serial = s->playSerial();
                v.clip = s->clip.name;
            } else if (!want) {
                Halt(v);
            }
            // Set on every frame, so a volume change or mute takes effect without a restart;
            // volume 0.5 gives 64 of 128.
            if (v.channel >= 0)
                Mix_Volume(v.channel,
                           s->mute ? 0 : static_cast<int>(Clamp01(s->volume) * MIX_MAX_VOLUME));
        }
        // Sources that were disabled or destroyed since the last frame.
        for (auto it = voices_.begin(); it != voices_.end();) {
            // A player seen in sweep 7 but missing in sweep 8 still carries 7 and is removed. Its
            // pointer serves only as a key here, since the player may already be destroyed.
            if (it->second.sweep != sweep_) {
                Halt(it->second);
                it = voices_.erase(it);
            } else {
                ++it;
            }
        }
    }

  private:
    static constexpr int kChannels = 24;
    struct Voice {
        int channel = -1;
        std::uint32_t serial = 0;
        std::string clip;
        std::uint64_t sweep = 0;
    };
    void Halt(Voice& v) {
        if (v.channel >= 0) Mix_HaltChannel(v.channel);
        v.channel = -1;
    }
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::unordered_map<const SoundPlayer*, Voice> voices_;
    std::uint64_t sweep_ = 0;
};

}  // namespace

std::unique_ptr<AudioOutput> AudioOutput::Headless() {
    return std::make_unique<HeadlessOutput>();
}

std::unique_ptr<AudioOutput> AudioOutput::OpenDevice() {
    std::string why;
    {
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            why = SDL_GetError();
        } else if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            why = Mix_GetError();
            // Undoes the successful SDL init, since no MixerOutput will exist to do it.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    if (!why.empty()) {
        Log::Info("no audio device (", why, "): sound and music are off");
        return Headless();
    }
    return std::make_unique<MixerOutput>();
}

std::shared_ptr<AudioOutput> AudioOutput::Attach(Engine& engine, bool headless) {
    std::shared_ptr<AudioOutput> out = headless ? Headless() : OpenDevice();
    // Weak, so the engine's hook does not keep the device open once the caller drops the output.
    engine.AddFrameEndHook([weak = std::weak_ptr<AudioOutput>(out)] {
        if (auto o = weak.lock()) o->Sync();
    });
    return out;
}

}  // namespace sluice
