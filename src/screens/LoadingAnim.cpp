/*
 * Each frame copies the progress of the registered load, or else of waitProgress, to a bar and a
 * text. A listener that logs loaded scenes exists only between activation and deactivation.
 */
#include "screens/LoadingAnim.h"

#include <cmath>

#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/core/Engine.h"
#include "screens/LoadingText.h"

namespace game {

void LoadingAnim::OnBecameActive() {
    if (_LoadingText) _LoadingText->text.clear();
    _crs.assign(str.begin(), str.end());
    listener_ =
        sluice::Engine::Current().scenes().AddLoadedListener([](sluice::Scene& scene, bool async) {
            sluice::Log::Debug("scene loaded: ", scene.name(), async ? " (async)" : " (single)");
        });
}

void LoadingAnim::OnBecameInactive() {
    if (listener_ != 0) sluice::Engine::Current().scenes().RemoveLoadedListener(listener_);
    // 0 means no listener, so a repeated call removes nothing.
    listener_ = 0;
}

void LoadingAnim::EveryFrame() {
    // A registered load takes precedence over waitProgress; when it reports 0.45, 50% is shown.
    if (!_AsyncProcess && !waitProgress) return;
    // The load reports 0.9 when the scene is ready to switch; that counts as full.
    const float shown = _AsyncProcess ? _AsyncProcess->progress / 0.9f : waitProgress();
    if (_progressBar) _progressBar->fillLevel = sluice::Clamp(shown, 0.0f, 1.0f);
    if (_LoadingText) _LoadingText->text = LoadingText(shown);
}

}  // namespace game
