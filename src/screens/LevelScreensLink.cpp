/*
 * Turns level play's calls into calls on whatever screen objects exist at that moment. Targets are
 * looked up afresh for each call and not kept, so the one link can serve scene after scene; a call
 * that needs the controller does nothing when there is none. Most go through Ui(), while the star
 * pictures are reached through UIHandlerBase::Instance. The star count and the current level are
 * statics of other classes, so they can be read and set with no controller present. The real work
 * done here is the change to the boss tune and the conversion of a star's share into a fill
 * height.
 */
#include "screens/LevelScreensLink.h"

#include <vector>

#include "level_play/session/GameManager.h"
#include "platform/audio/SoundClips.h"
#include "platform/core/Engine.h"
#include "platform/render/ProceduralArt.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Widgets.h"
#include "screens/LevelSelectionHandler.h"
#include "screens/ScreenSounds.h"
#include "screens/SoundManager.h"
#include "screens/UiHandler.h"
#include "screens/Vibration.h"

namespace game {

namespace {

void Show(const sluice::Ref<sluice::SceneObject>& o, bool on) {
    if (o) o->Activate(on);
}

// Null for a missing controller, an index outside the list or an empty slot, so callers need just
// one check.
sluice::Image* Star(int index) {
    UIHandlerBase* ui = UIHandlerBase::Instance;
    if (!ui || index < 0 || index >= static_cast<int>(ui->display.stars.size())) return nullptr;
    return ui->display.stars[static_cast<std::size_t>(index)].Get();
}

}  // namespace

// Built on the first call and kept until the process ends.
LevelScreensLink& LevelScreensLink::Shared() {
    static LevelScreensLink link;
    return link;
}

// The cast gives null when the session's handler is unset or of another type; the scene-wide
// instance then serves instead.
UIHandlerBase* LevelScreensLink::Ui() {
    if (const game::GameManager* session = game::GameManager::Instance)
        if (auto* own = dynamic_cast<UIHandlerBase*>(session->_uiHandler.Get())) return own;
    return UIHandlerBase::Instance;
}

void LevelScreensLink::ShowPage(int index, float delay) {
    if (UIHandlerBase* u = Ui()) u->ShowPage(index, delay);
}

void LevelScreensLink::ShowPageFun(int index, float delay) {
    if (UIHandlerBase* u = Ui()) u->ShowPageFun(index, delay);
}

void LevelScreensLink::FadeInGame() {
    if (UIHandlerBase* u = Ui()) u->FadeInGame();
}

void LevelScreensLink::FadeOutGame() {
    if (UIHandlerBase* u = Ui()) u->FadeOutGame();
}

void LevelScreensLink::ShowLevelLabel(const std::string& label) {
    UIHandlerBase* u = Ui();
    if (u && u->levelTxt) u->levelTxt->text = label;
    if (u && u->lcLevelNumTxt) u->lcLevelNumTxt->text = label;
}

void LevelScreensLink::ShowLevelTitle(const std::string& title) {
    if (UIHandlerBase* u = Ui()) u->ShowLevelTitle(title);
}

void LevelScreensLink::ShowLevelHint(int level, const std::string& hint) {
    if (UIHandlerBase* u = Ui()) u->ShowLevelHint(level, hint);
}

void LevelScreensLink::ShowLevelTimer(bool on) {
    UIHandlerBase* u = Ui();
    if (u && u->levelTimerTxt) u->levelTimerTxt->sceneObject()->Activate(on);
}

// Swaps the clip in slot 0 rather than playing the boss tune directly, so the tune is right
// whether the music has started or not. The comparison makes a repeated call a no-op, which keeps
// a boss tune that is already playing from starting again.
void LevelScreensLink::UseBossTune() {
    SoundManager* sounds = SoundManager::Instance;
    if (!sounds || sounds->bg_music_clip.empty()) return;
    const sluice::SoundClip boss = sluice::SoundClips::Get("music_boss");
    if (sounds->bg_music_clip[0] == boss) return;
    sounds->bg_music_clip[0] = boss;
    // The in-game page may have started the usual tune already.
    if (!sounds->MUSICSOURCE.empty())
        if (sluice::SoundPlayer* music = sounds->MUSICSOURCE[0].Get();
            music && music->isPlaying() && music->loop)
            sounds->PlayBgOf(0, true, 0);
}

void LevelScreensLink::ShowFishBtn(bool on) {
    if (UIHandlerBase* u = Ui()) u->ShowFishBtn(on);
}

// Sets all three buttons, hiding as well as showing, so none stays on from an earlier result.
void LevelScreensLink::ShowResultButtons(bool boss, bool bonus, bool chest) {
    UIHandlerBase* u = Ui();
    if (!u) return;
    Show(u->bossLvlBtn, boss);
    Show(u->bonusBtn, bonus);
    Show(u->chestBtn, chest);
}

void LevelScreensLink::ShowScores() {
    if (UIHandlerBase* u = Ui()) u->ShowScores();
}

void LevelScreensLink::SettleWin() {
    if (UIHandlerBase* u = Ui()) u->SettleWin();
}

void LevelScreensLink::AttemptStarted() {
    if (UIHandlerBase* u = Ui()) u->AttemptStarted();
}

// The bonus panel belongs to UiHandler, a different class from the controller, so it is searched
// for in the scene instead of taken from Ui().
void LevelScreensLink::ShowBonusCollected(int coins) {
    auto* ui = sluice::FindFirst<game::UiHandler>();
    if (!ui) return;
    if (ui->bonusCollectedPanel) ui->bonusCollectedPanel->Activate(true);
    if (ui->bonusText) ui->bonusText->text = std::to_string(coins);
}

void LevelScreensLink::ShowStoredKeys() {
    if (UIHandlerBase* u = Ui()) u->ShowStoredKeys();
}

void LevelScreensLink::CollectAKey(int index) {
    if (UIHandlerBase* u = Ui()) u->CollectAKey(index);
}

void LevelScreensLink::ShowStar(int index) {
    if (UIHandlerBase::Instance) UIHandlerBase::Instance->ShowStar(index);
}

void LevelScreensLink::PunchStar(int index) {
    sluice::Image* star = Star(index);
    if (!star) return;
    sluice::Transform* t = &star->transform();
    sluice::Engine::Current()
        .tweens()
        .Punch(
            t, [t] { return t->localScale(); }, [t](sluice::Vec3 s) { t->SetLocalScale(s); },
            {1.5f, 1.5f, 1.5f}, 0.4f, 3, 1)
        .EaseWith(sluice::Ease::InElastic);
}

// Finds the lowest row at which the summed area reaches the wanted part, then interpolates inside
// that row. With row sums 0, 16, 36, 40 and a share of 0.5, 20 is wanted: the second row holds it,
// (20 - 16) / 20 = 0.2 of the way up, so the height is (1 + 0.2) / 3 = 0.4.
float LevelScreensLink::StarFillHeight(float share) {
    // The star's opaque area row by row from the bottom, summed: computed once.
    static const std::vector<double> below = [] {
        // The leading zero gives the first row a lower bound to subtract. If the picture can't be
        // made it is the sole entry, rows becomes 0 and the share is returned as the height.
        std::vector<double> sums{0};
        sluice::Picture star;
        if (!sluice::MakePicture("star", star)) return sums;
        for (int y = star.height - 1; y >= 0; --y) {
            double row = 0;
            // Summing alpha instead of counting pixels lets soft edges weigh in by how opaque they
            // are.
            for (int x = 0; x < star.width; ++x) row += star.Alpha(x, y);
            sums.push_back(sums.back() + row);
        }
        return sums;
    }();
    share = sluice::Clamp01(share);
    if (share >= 1) return 1;  // whole, empty rows above the top spike included
    const std::size_t rows = below.size() - 1;
    if (rows == 0 || below.back() <= 0) return share;
    const double want = share * below.back();
    for (std::size_t r = 1; r <= rows; ++r) {
        if (below[r] < want) continue;
        const double inRow = below[r] - below[r - 1];
        // A share of 0 stops at the first row; if that row is empty, the test avoids dividing 0 by
        // 0 and the height is 0.
        const double part = inRow > 0 ? (want - below[r - 1]) / inRow : 0;
        return static_cast<float>((static_cast<double>(r - 1) + part) / static_cast<double>(rows));
    }
    return 1;
}

// The fill comes in as a share of the star's area and is converted here, so callers must not
// convert it themselves.
void LevelScreensLink::SetStarFill(int index, float fill) {
    if (sluice::Image* star = Star(index)) star->fillLevel = StarFillHeight(fill);
}

int LevelScreensLink::StarsCollected() const {
    return UIHandlerBase::starsCollected;
}

void LevelScreensLink::SetStarsCollected(int stars) {
    UIHandlerBase::starsCollected = stars;
}

void LevelScreensLink::PlaySound(SoundCue cue) {
    game::PlayCue(SoundManager::Instance, cue);
}

bool LevelScreensLink::SoundsMuted() const {
    return SoundManager::muted;
}

void LevelScreensLink::Vibrate(int milliseconds) {
    Vibration::Vibrate(milliseconds);
}

int LevelScreensLink::CurrentLevel() const {
    return game::LevelSelectionHandler::currentLevel;
}

void LevelScreensLink::SetCurrentLevel(int level) {
    game::LevelSelectionHandler::currentLevel = level;
}

}  // namespace game
