/*
 * Plays background music through the first music player and effects through four separate players,
 * with one mute flag for each group. The flags are static, so other code can read them without an
 * instance, and the play methods test them before touching a player. On creation the stored
 * choices are applied; switching a group on or off here changes the flag and the players, but the
 * settings page is what stores the new choice.
 */
#include "screens/SoundManager.h"

#include "platform/settings/StoredSettings.h"
#include "progression/SaveKeys.h"

namespace game {

using sluice::SoundClip;
using sluice::SoundPlayer;
using sluice::StoredSettings;

namespace {

bool ValidIndex(const std::vector<SoundClip>& clips, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < clips.size();
}

// Effect players 2 to 4 let a sound finish: a request while one plays is dropped.
void PlayEffect(SoundPlayer* player, const std::vector<SoundClip>& clips, int index, float delay,
                bool interrupt) {
    // Index and player are checked together: with three clips only 0 to 2 play, and a bad index
    // leaves the current sound alone.
    if (SoundManager::muted || !player || !ValidIndex(clips, index)) return;
    // Player 1 passes interrupt as true, so a new button sound replaces the one still playing.
    if (!interrupt && player->isPlaying()) return;
    player->clip = clips[static_cast<std::size_t>(index)];
    player->PlayAfter(delay);
}

}  // namespace

void SoundManager::OnCreated() {
    Instance = this;
    if (PlayMusicDefault) PlayBgM(PlayMusicLoop, bgMusicDelay);
    // A stored off mutes the track just started, in the same step.
    if (StoredSettings::GetInt(SaveKeys::musicIsOn.name, SaveKeys::musicIsOn.def) == 1)
        StoredSettings::SetInt(SaveKeys::musicIsOn.name, 1);
    else
        DisableMusic();
    // A value other than 1 counts as off. Writing 1 back makes a default that was only implied an
    // explicit stored value.
    if (StoredSettings::GetInt(SaveKeys::soundsIsOn.name, SaveKeys::soundsIsOn.def) == 1)
        StoredSettings::SetInt(SaveKeys::soundsIsOn.name, 1);
    else
        DisableSounds();
}

void SoundManager::OnDestroyed() {
    // If a newer manager has already taken over Instance, destroying the older one must not clear
    // it.
    if (Instance == this) Instance = nullptr;
}

void SoundManager::EnableMusic() {
    for (auto& ref : MUSICSOURCE)
        if (SoundPlayer* p = ref.Get()) {
            p->SetEnabled(true);
            p->mute = false;
        }
    // Must be cleared before PlayBgM, which returns at once while the flag is set. Every music
    // player is unmuted above, but only the first gets the track, which starts again with clip 0.
    musicMuted = false;
    PlayBgM(true, 0);
}

void SoundManager::DisableMusic() {
    musicMuted = true;
    for (auto& ref : MUSICSOURCE)
        if (SoundPlayer* p = ref.Get()) {
            p->SetEnabled(false);
            p->mute = true;
        }
}

void SoundManager::EnableSounds() {
    muted = false;
    SoundPlayer* players[] = {SOURCE1.Get(), SOURCE2.Get(), SOURCE3.Get(), SOURCE4.Get()};
    for (SoundPlayer* p : players)
        if (p) p->SetEnabled(true);
    for (SoundPlayer* p : players)
        if (p) p->mute = false;
}

void SoundManager::DisableSounds() {
    muted = true;
    for (SoundPlayer* p : {SOURCE1.Get(), SOURCE2.Get(), SOURCE3.Get(), SOURCE4.Get()})
        if (p) {
            p->SetEnabled(false);
            p->mute = true;
        }
}

void SoundManager::PlayBgM(bool sloop, float _delay) {
    PlayBgOf(0, sloop, _delay);
}

void SoundManager::PlayBgOf(int clipIndex, bool needLoop, float _delay) {
    // The empty check protects the access to element 0 below.
    if (musicMuted || MUSICSOURCE.empty() || !ValidIndex(bg_music_clip, clipIndex)) return;
    SoundPlayer* p = MUSICSOURCE[0].Get();
    if (!p) return;
    p->clip = bg_music_clip[static_cast<std::size_t>(clipIndex)];
    p->loop = needLoop;
    p->PlayAfter(_delay);
}

void SoundManager::StopBgM() {
    if (musicMuted || MUSICSOURCE.empty()) return;
    if (SoundPlayer* p = MUSICSOURCE[0].Get()) p->Stop();
}

void SoundManager::PlaySource1Clip(int clipIndex, float delay) {
    PlayEffect(SOURCE1.Get(), source1clips, clipIndex, delay, true);
}
void SoundManager::PlaySource2Clip(int clipIndex, float delay) {
    PlayEffect(SOURCE2.Get(), source2clips, clipIndex, delay, false);
}
// The string argument is ignored; the clip is chosen by index alone.
void SoundManager::PlaySource3Clip(int clipIndex, float delay, const std::string&) {
    PlayEffect(SOURCE3.Get(), source3clips, clipIndex, delay, false);
}
void SoundManager::PlaySource4Clip(int clipIndex, float delay) {
    PlayEffect(SOURCE4.Get(), source4clips, clipIndex, delay, false);
}
void SoundManager::playButtonSound(int clipIndex) {
    PlaySource1Clip(clipIndex, 0);
}

void SoundManager::setPitch(float _pitch) {
    // Has no mute test, so a pitch set while effects are off is still in place when they return.
    if (SoundPlayer* p = SOURCE4.Get()) p->pitch = _pitch;
}

void SoundManager::stopBikeSound() {
    if (muted) return;
    if (SoundPlayer* p = SOURCE4.Get()) p->Stop();
}

void SoundManager::StopSource2() {
    if (muted) return;
    if (SoundPlayer* p = SOURCE2.Get()) p->Stop();
}

bool SoundManager::IsSource2Playing() const {
    const SoundPlayer* p = SOURCE2.Get();
    return p && p->isPlaying();
}

}  // namespace game
