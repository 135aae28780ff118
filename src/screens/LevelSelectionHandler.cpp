#include "screens/LevelSelectionHandler.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/settings/StoredSettings.h"
#include "progression/SaveKeys.h"
#include "screens/ActionArgs.h"

namespace BaseGame {

namespace {

void ShowChild(sluice::SceneObject& o, std::string_view name, bool on) {
    if (sluice::Transform* t = o.transform().Find(name)) t->sceneObject().Activate(on);
}

void SetOpen(sluice::Button& b, bool open) {
    b.SetEnabled(open);
    ShowChild(*b.sceneObject(), "lock", !open);
    ShowChild(*b.sceneObject(), "select", open);
}

}  // namespace

void LevelSelectionHandler::OnCreated() {
    Instance = this;
}

void LevelSelectionHandler::OnDestroyed() {
    if (Instance == this) Instance = nullptr;
}

void LevelSelectionHandler::BeforeFirstFrame() {
    unlockedLevels = sluice::StoredSettings::GetInt(SaveKeys::levelsCompleted.name,
                                                    SaveKeys::levelsCompleted.def);
    for (std::size_t i = 0; i < lvlButtons.size(); ++i) {
        sluice::Button* b = lvlButtons[i].Get();
        if (!b) continue;
        if (sluice::Transform* names = b->transform().Find("names"))
            if (sluice::Transform* label = names->Find("lName"))
                if (auto* text = label->sceneObject().Get<sluice::Text>())
                    text->text = "Level " + std::to_string(i + 1);
    }
    RefreshVisualButtons();
    CallLater("SetSlider", 1);
}

void LevelSelectionHandler::RefreshVisualButtons() {
    for (const auto& b : lvlButtons)
        if (b) SetOpen(*b, true);
    for (int i = std::max(unlockedLevels, 0); i < static_cast<int>(lvlButtons.size()); ++i)
        if (sluice::Button* b = lvlButtons[static_cast<std::size_t>(i)].Get()) SetOpen(*b, false);
}

void LevelSelectionHandler::SetSlider() {
    if (!levelSlider) return;
    levelSlider->anchorOffset = {3244.0f - 384.0f * static_cast<float>(unlockedLevels),
                                 levelSlider->anchorOffset.y};
}

void LevelSelectionHandler::AdClick(int _index) {
    if (_index < 0 || _index >= static_cast<int>(adLinks.size())) {
        sluice::Log::Warning("no cross-promotion link ", _index);
        return;
    }
    OpenUrl(adLinks[static_cast<std::size_t>(_index)]);
}

bool LevelSelectionHandler::CallAction(std::string_view text) {
    const NamedCall call = ParseNamedCall(text);
    int n = 0;
    if (call.name == "RefreshVisualButtons")
        RefreshVisualButtons();
    else if (call.name == "SetSlider")
        SetSlider();
    else if (call.name == "AdClick" && ArgAsInt(call, n))
        AdClick(n);
    else
        return false;
    return true;
}

}  // namespace BaseGame
