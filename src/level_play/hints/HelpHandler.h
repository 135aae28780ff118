#pragma once
// The first levels' tutorial hints, each shown once per installation. Blocking hints keep
// play stopped until the player does what they show. In a map the hint objects are the
// handler's children, in order.
#include <vector>

#include "level_play/session/SessionHints.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace game {

class HelpHandler : public sluice::ComponentOf<HelpHandler>, public game::SessionHints {
  public:
    static constexpr int kHintCount = 7;
    // Shown the first time a pipe level is played: how its pipe is moved.
    static constexpr int kPipeHint = 6;

    std::vector<sluice::Ref<sluice::SceneObject>> helps;

    static inline HelpHandler* Instance = nullptr;
    static void ResetStatics() { Instance = nullptr; }

    void OnCreated() override;
    void OnDestroyed() override;
    void EveryFrame() override;

    void ShowHelps() override;
    // A hint is on screen, or this level has one still to show: prompts wait for it.
    bool HintOnScreenOrDue() const;
    // Marks every shown hint as seen, hides it and resumes play.
    virtual void FinishHelp();
    virtual void RotatorHelpValidation();
    void TapToWaterHelpValidation() override;

  private:
    struct Due {
        int index = -1;  // -1: none
        bool blocks = false;
    };
    // The hint the current level shows, if any.
    Due DueHint() const;
    void Show(int index, bool blocks);
    bool helpsShown_ = false;
    bool Seen(int index) const;
};

}  // namespace game
