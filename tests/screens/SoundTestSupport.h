#pragma once
// A scene with one sound manager wired like the game's: one music player, four effect players,
// clips of known lengths; the clock runs in fixed 0.02 s frames.
#include <gtest/gtest.h>

#include <memory>

#include "game/GameRuntime.h"
#include "platform/core/Engine.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/StoredSettings.h"
#include "screens/SoundManager.h"

namespace sluice::testing {

using game::SoundManager;

class SoundScene : public ::testing::Test {
  protected:
    static constexpr float kClip = 1.0f;  // every effect clip lasts 1 s

    void SetUp() override {
        game::ResetProcessState();
        StoredSettings::Install(std::make_unique<MemorySettingsStore>());
        engine.scenes().Register("Sound", 0, [](Scene& s) {
            SceneObject* o = s.CreateObject("SoundManager");
            auto* m = o->Add<SoundManager>();
            m->MUSICSOURCE = {o->Add<SoundPlayer>()};
            m->SOURCE1 = o->Add<SoundPlayer>();
            m->SOURCE2 = o->Add<SoundPlayer>();
            m->SOURCE3 = o->Add<SoundPlayer>();
            m->SOURCE4 = o->Add<SoundPlayer>();
            m->bg_music_clip = {{"music_bg", 9.6f}, {"music_fail", 2.4f}, {"music_complete", 2.2f}};
            for (auto* list :
                 {&m->source1clips, &m->source2clips, &m->source3clips, &m->source4clips})
                for (int i = 0; i < 6; ++i) list->push_back({"clip" + std::to_string(i), kClip});
        });
    }
    void TearDown() override {
        SoundManager::musicMuted = false;
        SoundManager::muted = false;
        StoredSettings::Install(nullptr);
    }

    // Loads (or reloads) the scene and returns its manager.
    SoundManager& Load() {
        engine.scenes().Load("Sound");
        engine.Tick(kFrame);
        return *SoundManager::Instance;
    }
    void Advance(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) engine.Tick(kFrame);
    }
    SoundPlayer& Music() { return *SoundManager::Instance->MUSICSOURCE[0].Get(); }

    static constexpr double kFrame = 0.02;
    Engine engine;
};

}  // namespace sluice::testing
