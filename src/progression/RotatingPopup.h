#pragma once
// What the daily-reward popup and the watch-video popup share: several designs shown one per
// opening in rotation (the next one kept in a stored key), a slide-in, and claim controls that
// appear 3 s (game time, held while a menu ad shows) after the popup became active. The
// reveal counter is not reset between openings.
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"

namespace game::progression {

struct RotatingPopup {
    static constexpr float kRevealSeconds = 3;
    static constexpr float kSlideFrom = 1000;  // local height the design slides in from
    static constexpr float kSlideSeconds = 0.4f;

    std::vector<sluice::Ref<sluice::SceneObject>>* designs = nullptr;
    std::vector<sluice::Ref<sluice::SceneObject>>* claims = nullptr;

    // The stored design index, or 0 when it names no design.
    int StoredDesign(std::string_view key) const;
    // Hides every design but index, shows index (0 when out of range) and slides it in;
    // returns the design after it (wrapping), which is stored under key.
    int ShowDesign(int index, std::string_view key) const;
    void HideDesigns() const;
    // Hides the claim controls, at full scale.
    void HideClaims() const;
    // Advances the reveal counter by dt; at kRevealSeconds shows the hidden claims growing
    // from zero and restarts the counter.
    void Reveal(float& timer, float dt) const;
};

}  // namespace game::progression
