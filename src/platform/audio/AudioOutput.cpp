/*
 * Turns the play state of the enabled sources into sound once per frame, through one of three
 * outputs: silent, SDL_mixer, or a recording summed in memory. The factories at the end pick the
 * output and hook its Sync to the engine's frame end. Both sounding outputs load their clips up
 * front, ask their own AudioMix for gains in Sync and pass the sum through a MasterBus. The device
 * runs that bus on the audio thread, buffer by buffer, while the recorder runs it once, on
 * release.
 */
#include "platform/audio/AudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <unordered_map>

#include "platform/Log.h"
#include "platform/audio/AudioMix.h"
#include "platform/audio/MasterBus.h"
#include "platform/audio/OggDecoder.h"
#include "platform/audio/SoundClips.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/audio/WavFile.h"
#include "platform/core/Engine.h"
#include "platform/files/AssetReader.h"

namespace sluice {
namespace {

// Keeps stderr quiet while the audio drivers look for a device: without one, ALSA prints a
// screenful of its own lines, and the game says it in one line of its own instead.
class QuietStderr {
  public:
    QuietStderr() {
        // Text buffered before this point must leave while the descriptor still points at the real
        // stderr.
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        // Redirects only when a copy of the old descriptor exists, since the destructor could not
        // restore stderr without it.
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        // Flushed before the restore, so that what the drivers left in the buffer also goes to
        // /dev/null.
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

void AttachToFrames(Engine& engine, const std::shared_ptr<AudioOutput>& out) {
    // The hook holds a weak pointer, so it does not keep the output alive. The recorder depends on
    // this: its file is written by the destructor, once the last owner lets go.
    engine.AddFrameEndHook([weak = std::weak_ptr<AudioOutput>(out)] {
        if (auto o = weak.lock()) o->Sync();
    });
}

class MixerOutput final : public AudioOutput {
  public:
    MixerOutput() {
        Mix_AllocateChannels(kChannels);
        int rate = SoundClips::kSampleRate, channels = 2;
        Uint16 format = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        // PostMix reads the stream as interleaved 16-bit stereo, so the bus is set up for that
        // format alone. On a device with another one bus_ stays null, busGain() gives 1 and the
        // stream passes unchanged.
        if (format == AUDIO_S16SYS && channels == 2) {
            bus_ = std::make_unique<MasterBus>(rate);
            Mix_SetPostMix(&MixerOutput::PostMix, this);
        }
        bool missing = false;
        for (const SoundClip& c : SoundClips::All()) {
            Mix_Chunk* chunk = nullptr;
            if (SoundClips::IsMusic(c.name)) {
                if (SDL_RWops* file =
                        AssetReader::Current().Open(SoundClips::MusicAsset(c.name), nullptr))
                    chunk = Mix_LoadWAV_RW(file, 1);
                missing |= chunk == nullptr;
            } else {
                const auto pcm = SoundClips::Render(c.name);
                // Wrapping the rendered samples as a WAV lets the mixer convert them to the
                // device's format, as it does for the tunes. The buffer need only last through the
                // load, because the chunk holds its own converted copy.
                const auto wav = WavFile::Encode(pcm, 1, SoundClips::kSampleRate);
                chunk =
                    Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
            }
            if (chunk) chunks_[c.name] = chunk;
        }
        if (missing)
            Log::Info("music: tunes missing from ", AssetReader::Current().Describe("music"),
                      " (build the sluice_music target): playing without music");
    }
    ~MixerOutput() override {
        // The order matters: the callback uses this object and playing channels read the chunks,
        // so both stop before the chunks are freed, and the mixer closes last.
        Mix_SetPostMix(nullptr, nullptr);
        Mix_HaltChannel(-1);
        for (auto& [_, c] : chunks_) Mix_FreeChunk(c);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    bool audible() const override { return true; }
    int voices() const override {
        int n = 0;
        // A one-off that has run out leaves its channel number in the voice, so the mixer is asked
        // whether it still plays.
        for (const auto& [_, v] : voices_) n += v.channel >= 0 && Mix_Playing(v.channel);
        return n;
    }

    void Sync() override {
        ++sweep_;
        const double now = GameClock::time();
        mix_.Update(SoundPlayer::Enabled(), now - last_);
        last_ = now;
        for (SoundPlayer* s : SoundPlayer::Enabled()) {
            Voice& v = voices_[s];
            v.sweep = sweep_;
            const bool want = s->isPlaying();
            // The serial tells a replay of the same clip from one that simply goes on: Play
            // pressed twice on one sound changes only the serial. A channel of -1 also leads here,
            // so a source that found no free channel tries again next frame while it still plays.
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
            // Set each frame, since ducking and voice limits change while a sound runs. A source
            // over the voice limit keeps its channel at volume 0 and is heard again from where it
            // has got to. A gain of 0.5 with a bus gain of 1 gives 64 of 128.
            if (v.channel >= 0)
                Mix_Volume(v.channel, static_cast<int>(std::lround(mix_.GainOf(s) * busGain() *
                                                                   MIX_MAX_VOLUME)));
        }
        // Sources that were disabled or destroyed since the last frame.
        for (auto it = voices_.begin(); it != voices_.end();) {
            // An entry not stamped in this pass belongs to a source no longer enabled. Its key may
            // point to a destroyed source, so this loop works from the Voice alone.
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
    // The device's mixed stream through the master bus (on the audio thread).
    static void PostMix(void* self, Uint8* stream, int bytes) {
        auto* out = static_cast<MixerOutput*>(self);
        auto* pcm = reinterpret_cast<Sint16*>(stream);
        // Bytes to samples to frames: 4096 bytes are 2048 samples, or 1024 stereo frames. The
        // scratch buffer is a member so that it keeps its capacity between callbacks.
        const auto samples = static_cast<std::size_t>(bytes) / 2;
        out->scratch_.resize(samples);
        for (std::size_t i = 0; i < samples; ++i) out->scratch_[i] = pcm[i] / 32768.0f;
        out->bus_->Process(out->scratch_.data(), samples / 2);
        // Scaling back by 32767 maps 1.0 to the largest 16-bit value instead of one past it. The
        // cast relies on the bus leaving samples within -1..1.
        for (std::size_t i = 0; i < samples; ++i)
            pcm[i] = static_cast<Sint16>(std::lround(out->scratch_[i] * 32767));
    }
    float busGain() const { return bus_ ? bus_->inputGain() : 1.0f; }
    std::unique_ptr<MasterBus> bus_;
    std::vector<float> scratch_;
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
    AudioMix mix_;
    double last_ = 0;
};

// The game's own mix, worked out here on the game clock and kept for a WAV file.
class RecordingOutput final : public AudioOutput {
  public:
    explicit RecordingOutput(std::filesystem::path file)
        : file_(std::move(file)), bus_(SoundClips::kSampleRate) {
        for (const SoundClip& c : SoundClips::All()) {
            Samples& k = clips_[c.name];
            if (SoundClips::IsMusic(c.name)) {
                // Nothing here resamples, so a tune at another rate is dropped like a missing one:
                // its pcm stays empty and Sync passes over it.
                if (auto d =
                        OggDecoder::Decode(AssetReader::Current(), SoundClips::MusicAsset(c.name));
                    d && d->sampleRate == SoundClips::kSampleRate) {
                    k.channels = d->channels;
                    k.pcm = std::move(d->samples);
                }
            } else {
                k.pcm = SoundClips::Render(c.name);
            }
        }
        start_ = GameClock::time();
    }
    ~RecordingOutput() override {
        // The bus gets the whole recording in one call, so until here out_ holds the plain sum of
        // the sources.
        bus_.Process(out_.data(), out_.size() / 2);
        const auto wav = WavFile::Encode(out_, 2, SoundClips::kSampleRate);
        std::ofstream f(file_, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(wav.data()),
                static_cast<std::streamsize>(wav.size()));
        if (!f) Log::Error("could not write the recording ", file_.string());
    }
    bool audible() const override { return true; }
    int voices() const override { return voices_; }

    void Sync() override {
        const double now = GameClock::time();
        mix_.Update(SoundPlayer::Enabled(), now - last_);
        last_ = now;
        const auto rate = static_cast<double>(SoundClips::kSampleRate);
        // The end is counted from the start of the recording, not added up frame by frame, so
        // rounding errors do not build up. At a rate of 48000, half a second in gives frame 24000.
        // If the clock has not moved, there is nothing to add.
        const auto end = static_cast<std::size_t>(std::llround((now - start_) * rate));
        const std::size_t from = out_.size() / 2;
        if (end <= from) return;
        out_.resize(end * 2, 0.0f);
        voices_ = 0;
        std::unordered_map<const SoundPlayer*, float> heard;
        for (SoundPlayer* s : SoundPlayer::Enabled()) {
            const float gain = mix_.GainOf(s) * bus_.inputGain();
            auto it = clips_.find(s->clip.name);
            // A source skipped here is missing from heard, so when it sounds again it starts at
            // its full gain instead of gliding from an old one.
            if (gain <= 0 || it == clips_.end() || it->second.pcm.empty()) continue;
            ++voices_;
            heard[s] = gain;
            const Samples& k = it->second;
            const std::size_t frames = k.pcm.size() / static_cast<std::size_t>(k.channels);
            const float before = gains_.count(s) ? gains_[s] : gain;
            for (std::size_t i = from; i < end; ++i) {
                // The clip position comes from the source's start time, not from a stored cursor.
                // A sound due in the middle of this stretch therefore begins at its own sample,
                // and the samples before it are left alone.
                const double t = start_ + static_cast<double>(i) / rate - s->startsAt();
                if (t < 0) continue;
                auto at = static_cast<std::size_t>(t * rate);
                if (at >= frames) {
                    if (!s->loop) break;
                    // In a looping clip of 1000 frames, position 2300 wraps to 300.
                    at %= frames;
                }
                // Gains glide across the frame, as a device's volume ramp would.
                const float g = before + (gain - before) * static_cast<float>(i - from + 1) /
                                             static_cast<float>(end - from);
                // For a mono clip channels - 1 is 0, so both sides read the same sample; for
                // stereo the right side reads the next one.
                const float l = k.pcm[at * k.channels];
                const float r = k.pcm[at * k.channels + (k.channels - 1)];
                out_[i * 2] += g * l;
                out_[i * 2 + 1] += g * r;
            }
        }
        gains_ = std::move(heard);
    }

  private:
    struct Samples {
        int channels = 1;
        std::vector<float> pcm;
    };
    std::filesystem::path file_;
    std::unordered_map<std::string, Samples> clips_;
    std::unordered_map<const SoundPlayer*, float> gains_;
    std::vector<float> out_;
    AudioMix mix_;
    MasterBus bus_;
    double start_ = 0, last_ = 0;
    int voices_ = 0;
};

}  // namespace

std::unique_ptr<AudioOutput> AudioOutput::Headless() {
    return std::make_unique<HeadlessOutput>();
}

std::unique_ptr<AudioOutput> AudioOutput::OpenDevice() {
    std::string why;
    {
        // The scope ends before the log call below, so the one-line notice is written with stderr
        // restored.
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            why = SDL_GetError();
        } else if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            why = Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    if (!why.empty()) {
        Log::Info("no audio device (", why, "): sound and music are off");
        return Headless();
    }
    // Built only once the subsystem and the mixer are both open, because its destructor closes
    // both.
    return std::make_unique<MixerOutput>();
}

std::shared_ptr<AudioOutput> AudioOutput::Attach(Engine& engine, bool headless) {
    std::shared_ptr<AudioOutput> out = headless ? Headless() : OpenDevice();
    AttachToFrames(engine, out);
    return out;
}

std::shared_ptr<AudioOutput> AudioOutput::Record(Engine& engine, std::filesystem::path file) {
    std::shared_ptr<AudioOutput> out = std::make_shared<RecordingOutput>(std::move(file));
    AttachToFrames(engine, out);
    return out;
}

}  // namespace sluice
