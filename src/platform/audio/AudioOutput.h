#pragma once
// Makes the players heard. Once per frame the output looks at every enabled SoundPlayer and
// starts, restarts, re-levels or stops its sound to match the play state the source keeps on
// the game clock. Pitch stays in the source's state only.
//
// The headless output plays nothing; the sources' state is all there is.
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
};

}  // namespace sluice
