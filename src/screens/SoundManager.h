/*
 * Holds the scene's audio players and clip lists as per-instance data, while the mute flags and
 * the Instance pointer are static and so shared by all managers. The UI controller asks for page
 * music by clip index through PlayBgOf, and reads muted to choose which sound button to show.
 */
#pragma once
// The scene's sound manager: background music on player 0 and four effect players, each
// with its own clip list, plus the process-wide mute switches.
#include <string>
#include <vector>

#include "platform/audio/SoundPlayer.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class SoundManager : public sluice::ComponentOf<SoundManager> {
  public:
    std::vector<sluice::Ref<sluice::SoundPlayer>> MUSICSOURCE;
    sluice::Ref<sluice::SoundPlayer> SOURCE1, SOURCE2, SOURCE3, SOURCE4;
    std::vector<sluice::SoundClip> bg_music_clip;
    std::vector<sluice::SoundClip> source1clips, source2clips, source3clips, source4clips;
    bool PlayMusicDefault = true;
    bool PlayMusicLoop = true;
    float bgMusicDelay = 0;

    // Being static, a mute choice outlives the manager it was made through and still holds for the
    // next scene's.
    static inline bool musicMuted = false;
    static inline bool muted = false;
    // Non-owning, and null after ResetStatics, so callers test it before use.
    static inline SoundManager* Instance = nullptr;
    // Clears only the shared state; a manager that is still alive keeps its players and clips.
    static void ResetStatics() {
        musicMuted = false;
        muted = false;
        Instance = nullptr;
    }

    void OnCreated() override;
    void OnDestroyed() override;

    void EnableMusic();
    void DisableMusic();
    void EnableSounds();
    void DisableSounds();
    void PlayBgM(bool sloop, float _delay);
    void PlayBgOf(int clipIndex, bool needLoop, float _delay);
    void StopBgM();
    void PlaySource1Clip(int clipIndex, float delay);
    void PlaySource2Clip(int clipIndex, float delay);
    void PlaySource3Clip(int clipIndex, float delay, const std::string& Empty = {});
    void PlaySource4Clip(int clipIndex, float delay);
    void playButtonSound(int clipIndex);
    void setPitch(float _pitch);
    void stopBikeSound();
    void StopSource2();
    bool IsSource2Playing() const;
};

}  // namespace game
