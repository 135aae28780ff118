#pragma once
// Makes the players heard. Once per frame the output looks at every enabled SoundPlayer and
// starts, restarts, re-levels or stops its sound to match the play state the source keeps on
// the game clock, at the gains the mix (AudioMix) gives. Pitch stays in the source's state
// only: pitch variety comes from clips rendered at several pitches.
//
// The headless output plays nothing; the sources' state is all there is. The recorder mixes
// the same sources itself, on the game clock, and writes what a player would hear.
#include <filesystem>
#include <memory>

namespace sluice {

class Engine;

class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    virtual bool audible() const = 0;
    // Sources whose sound is going out right now.
    virtual int voices() const = 0;
    // Brings the sound in line with the sources; called after each frame.
    virtual void Sync() = 0;

    static std::unique_ptr<AudioOutput> Headless();
    // The SDL_mixer device, or the headless output when none opens: then one log line says
    // so, and the drivers' own complaints are kept off stderr.
    static std::unique_ptr<AudioOutput> OpenDevice();
    // Opens as asked and calls Sync after every frame of the engine while the output lives.
    static std::shared_ptr<AudioOutput> Attach(Engine& engine, bool headless);
    // Mixes the sources of the engine's frames into a 16-bit stereo WAV file at
    // SoundClips::kSampleRate, written when the output is released.
    static std::shared_ptr<AudioOutput> Record(Engine& engine, std::filesystem::path file);
};

}  // namespace sluice
