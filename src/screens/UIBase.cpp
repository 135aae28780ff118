/*
 * Animates a page's element groups in and out by offsetting each element from its rest position
 * and tweening it. Activation locks the buttons, starts the entrance tweens and schedules
 * ActiveButtons after totalDelay, which OnCreated must have summed first. Leaving locks the
 * buttons again, slides and fades the groups out and schedules OnCompleteTween, which puts the
 * elements back at rest and switches the page off. Both delayed calls go through CallAfter, so
 * they follow the same clock as the tweens.
 */
#include "screens/UIBase.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/motion/TweenShortcuts.h"

namespace game {

namespace {

using sluice::Vec2;

// These four offsets point from the rest position to the off-page side. Entrances start there,
// exits end there, and OnCompleteTween undoes an exit by adding the opposite one.
Vec2 Up(const UiElementSet& s) {
    return {0, s.distance};
}
Vec2 Down(const UiElementSet& s) {
    return {0, -s.distance};
}
Vec2 Left(const UiElementSet& s) {
    return {-s.distance, 0};
}
Vec2 Right(const UiElementSet& s) {
    return {s.distance, 0};
}

// Images first, then texts, as the fades go through them.
template <typename F>
void ForEachGraphic(sluice::UiRect& element, F&& f, bool includeInactive = false) {
    std::vector<sluice::Image*> images;
    element.sceneObject()->GetAllInChildren<sluice::Image>(images, includeInactive);
    for (auto* g : images) f(*g);
    std::vector<sluice::Text*> texts;
    element.sceneObject()->GetAllInChildren<sluice::Text>(texts, includeInactive);
    for (auto* g : texts) f(*g);
}

}  // namespace

void UIBase::OnCreated() {
    CalcTotalPageDelayToSettle();
}

void UIBase::OnBecameActive() {
    DeActiveButtons();
    TweenInAllElements();
}

// Adds to totalDelay instead of setting it, so a second call would lengthen the lock. The groups'
// times are summed although the groups run side by side: two groups of three elements with default
// settings give 2 * (0.4 + 3 * 0.01) = 0.86 seconds, while each group has settled by 0.42.
void UIBase::CalcTotalPageDelayToSettle() {
    for (const UiElementSet* set :
         {&topElements, &bottomElements, &leftElements, &rightElements, &onlyFadeElements}) {
        for (std::size_t i = 0; i < set->elements.size(); ++i) {
            if (i == 0) totalDelay += set->Delay + set->time;
            totalDelay += set->elementsDelay;
        }
    }
}

void UIBase::SlideIn(const UiElementSet& set, Vec2 offset) {
    for (std::size_t i = 0; i < set.elements.size(); ++i) {
        sluice::UiRect* rt = set.elements[i].Get();
        if (!rt) continue;
        const float delay = set.StartDelay(static_cast<int>(i));
        if (set.needFade) FadeIn(rt, delay, set.time);
        // The start point is worked out from the present anchorOffset, so the element has to be at
        // rest when the page opens; OnCompleteTween sees to that after an exit.
        sluice::SlideFrom(*rt, rt->anchorOffset + offset, set.time)
            .StartAfter(delay)
            .EaseWith(set.momentEaseIn)
            .SetIgnoreTimeScale(ignoreTimeScale);
    }
}

void UIBase::TweenInAllElements() {
    if (needBtnOpenSound) SlideIn(topElements, Up(topElements));
    SlideIn(bottomElements, Down(bottomElements));
    SlideIn(leftElements, Left(leftElements));
    SlideIn(rightElements, Right(rightElements));
    for (std::size_t i = 0; i < onlyFadeElements.elements.size(); ++i)
        if (sluice::UiRect* rt = onlyFadeElements.elements[i].Get())
            FadeIn(rt, onlyFadeElements.StartDelay(static_cast<int>(i)), onlyFadeElements.time);
    ScaleAllElements();
    // The operation is looked up by this string, so renaming the method means changing the text
    // here too. The same goes for "OnCompleteTween" below.
    CallAfter("ActiveButtons", totalDelay);
}

void UIBase::ScaleAllElements() {
    for (std::size_t i = 0; i < scaleElements.elements.size(); ++i) {
        sluice::UiRect* rt = scaleElements.elements[i].Get();
        if (!rt) continue;
        sluice::Transform& t = rt->transform();
        // Set to zero at once, not when the tween begins, so an element still waiting for its
        // start delay does not show at full size.
        t.SetLocalScale({0, 0, 0});
        sluice::ScaleTo(t, 1.0f, scaleElements.time)
            .StartAfter(scaleElements.StartDelay(static_cast<int>(i)))
            .EaseWith(scaleElements.momentEaseIn)
            .SetIgnoreTimeScale(ignoreTimeScale);
    }
}

// Needs the page's own needFade as well as the group's, which SlideIn checks. Alpha drops to zero
// straight away to keep the graphics hidden through the delay, and each one ends fully opaque
// whatever its alpha was before.
void UIBase::FadeIn(sluice::UiRect* gob, float delay, float _time) {
    if (!needFade || !gob) return;
    const sluice::Ease ease = onlyFadeElements.momentEaseIn;
    ForEachGraphic(*gob, [&](sluice::Drawable& g) {
        g.SetAlpha(0);
        sluice::FadeTo(g, 1, _time)
            .StartAfter(delay)
            .EaseWith(ease)
            .SetIgnoreTimeScale(ignoreTimeScale);
    });
    // Parts that are off now (a progress dot lit later) come in at rest: the page's last fade
    // out may have left them clear, and nothing else would bring them back when switched on.
    ForEachGraphic(
        *gob,
        [](sluice::Drawable& g) {
            if (!g.sceneObject()->activeInTree()) g.SetAlpha(1);
        },
        true);
}

// Fades out start at once.
void UIBase::FadeOut(sluice::UiRect* gob, float _time) {
    if (!gob) return;
    const sluice::Ease ease = onlyFadeElements.momentEaseOut;
    ForEachGraphic(*gob, [&](sluice::Drawable& g) {
        sluice::FadeTo(g, 0, _time).EaseWith(ease).SetIgnoreTimeScale(ignoreTimeScale);
    });
}

void UIBase::SlideOut(const UiElementSet& set, Vec2 offset) {
    for (const auto& ref : set.elements) {
        sluice::UiRect* rt = ref.Get();
        if (!rt) continue;
        if (set.needFade) FadeOut(rt, set.time);
        sluice::SlideTo(*rt, rt->anchorOffset + offset, set.time)
            .EaseWith(set.momentEaseOut)
            .SetIgnoreTimeScale(ignoreTimeScale);
    }
}

void UIBase::TweenOutAllElements() {
    // With no exit animation nothing has moved, so the page goes off directly and OnCompleteTween
    // has nothing to put back.
    if (!needTweenOut) {
        sceneObject()->Activate(false);
        return;
    }
    // A page on its way out takes no more presses.
    DeActiveButtons();
    float total = 0;
    SlideOut(topElements, Up(topElements));
    SlideOut(bottomElements, Down(bottomElements));
    SlideOut(leftElements, Left(leftElements));
    SlideOut(rightElements, Right(rightElements));
    for (const auto& ref : onlyFadeElements.elements)
        if (sluice::UiRect* rt = ref.Get()) FadeOut(rt, onlyFadeElements.time);
    // Summing the times of the groups in use gives a wait no shorter than the longest of them. Two
    // such groups at 0.4 seconds give 0.8, and the extra 0.2 makes it 1.0 before the page goes
    // off.
    for (const UiElementSet* set :
         {&topElements, &bottomElements, &leftElements, &rightElements, &onlyFadeElements})
        if (!set->elements.empty()) total += set->time;
    CallAfter("OnCompleteTween", total + 0.2f);
}

void UIBase::CallAfter(std::string_view operation, float seconds) {
    if (!ignoreTimeScale) {
        CallLater(operation, seconds);
        return;
    }
    // An empty count on the unscaled clock stands in for the delayed call; it ends with the page.
    sluice::ValueTo(*this, 0, 1, seconds, [](float) {})
        .SetIgnoreTimeScale(true)
        .WhenDone([this, name = std::string(operation)] { CallAction(name); });
}

// Relies on the exit slides having finished and on running once per exit, since it adds to
// whatever anchorOffset holds. A top element resting at y = 100 with distance 500 ends its exit at
// 600, and Down brings it back to 100. Overrides need to keep this step or the next entrance
// starts from the wrong place.
void UIBase::OnCompleteTween() {
    auto back = [](const UiElementSet& set, Vec2 offset) {
        for (const auto& ref : set.elements)
            if (sluice::UiRect* rt = ref.Get()) rt->anchorOffset = rt->anchorOffset + offset;
    };
    back(topElements, Down(topElements));
    back(bottomElements, Up(bottomElements));
    back(leftElements, Right(leftElements));
    back(rightElements, Left(rightElements));
    sceneObject()->Activate(false);
}

void UIBase::ScaleLoopObjects() {
    if (!IsScaleAnim) return;
    // The repeat count of -1 keeps the pulse going without end, so StopScaleLoopObjects has to be
    // called to end it.
    for (const auto& ref : AnimElements.elements)
        if (sluice::UiRect* rt = ref.Get())
            sluice::PunchScale(rt->transform(), {0.1f, 0.1f, 0.1f}, 1, 1, 1)
                .Repeat(-1, sluice::RepeatMode::Yoyo);
}

// Does not look at IsScaleAnim, so pulses started earlier can still be stopped after the flag is
// turned off.
void UIBase::StopScaleLoopObjects() {
    for (const auto& ref : AnimElements.elements)
        if (sluice::UiRect* rt = ref.Get())
            sluice::Engine::Current().tweens().StopTweensOf(&rt->transform());
}

void UIBase::ActiveButtons() {
    for (const auto& b : buttons)
        if (b) b->interactable = true;
}

void UIBase::DeActiveButtons() {
    for (const auto& b : buttons)
        if (b) b->interactable = false;
}

}  // namespace game
