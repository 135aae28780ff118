/*
 * ShowValue starts a delayed tween from 0 to the score, and each step hands its rounded value to
 * OnUpdateVal, which writes the text.
 */
#include "screens/ValueScrollAnim.h"

#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/motion/TweenShortcuts.h"

namespace game {

void ValueScrollAnim::ShowValue(int scoreGot) {
    txt = sceneObject()->Get<sluice::Text>();
    // Ends a count still running, so two tweens don't write the same text.
    sluice::Engine::Current().tweens().StopTweensOf(this);
    sluice::Ref<ValueScrollAnim> self(this);
    sluice::ValueTo(*this, 0, static_cast<float>(scoreGot), duation, [self](float v) {
        if (ValueScrollAnim* s = self.Get()) s->OnUpdateVal(static_cast<int>(std::lround(v)));
    }).StartAfter(delay);
}

void ValueScrollAnim::OnUpdateVal(int val) {
    if (txt) txt->text = std::to_string(val);
}

}  // namespace game
