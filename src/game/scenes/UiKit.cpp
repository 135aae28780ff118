/*
 * Builds the objects that scenes are made of: camera, canvases, placed widgets, animated pages and
 * the sound manager. Most builders create an object under a parent, give it a rectangle through
 * Place or Fill and add a widget, and the larger ones are put together from Panel and Label.
 * Objects are created in the scene, and callers get plain pointers to adjust further. AnimatePage
 * comes last for a page, since it gathers the buttons that exist when it runs.
 */
#include "game/scenes/UiKit.h"

#include <algorithm>

#include "platform/audio/SoundClips.h"
#include "screens/SoundManager.h"
#include "screens/UIBase.h"

namespace game::ui {

using namespace sluice;

Camera* MainCamera(Scene& s) {
    SceneObject* cam = s.CreateObject("Main Camera");
    cam->transform().SetPosition({0, 0, -10});
    return cam->Add<Camera>();
}

SceneObject* CanvasObject(Scene& s, std::string name, int drawOrder) {
    SceneObject* o = s.CreateObject(std::move(name));
    o->Add<Canvas>()->drawOrder = drawOrder;
    return o;
}

// Reuses a rectangle the object already has, so placing twice moves it. Both anchors are the same
// point, which makes size the full width and height whatever the parent measures.
UiRect* Place(SceneObject* o, Vec2 anchor, Vec2 offset, Vec2 size) {
    auto* rt = o->Get<UiRect>();
    if (!rt) rt = o->Add<UiRect>();
    rt->anchorLow = rt->anchorHigh = anchor;
    rt->anchorOffset = offset;
    rt->size = size;
    return rt;
}

UiRect* Fill(SceneObject* o) {
    auto* rt = o->Get<UiRect>();
    if (!rt) rt = o->Add<UiRect>();
    rt->anchorLow = {0, 0};
    rt->anchorHigh = {1, 1};
    // With the anchors on opposite corners the parent sets the extent, so offset and size must be
    // zero or the rectangle would no longer match it.
    rt->anchorOffset = {0, 0};
    rt->size = {0, 0};
    return rt;
}

SceneObject* Dimmed(Scene& s, SceneObject* parent, std::string name) {
    SceneObject* page = s.CreateObject(std::move(name), parent);
    Fill(page);
    page->Add<Image>()->color = {0, 0, 0, 0.6f};
    return page;
}

Image* Panel(Scene& s, SceneObject* parent, std::string name, Vec2 anchor, Vec2 offset, Vec2 size,
             std::string sprite, Color color) {
    SceneObject* o = s.CreateObject(std::move(name), parent);
    Place(o, anchor, offset, size);
    auto* img = o->Add<Image>();
    img->sprite.name = std::move(sprite);
    img->color = color;
    return img;
}

Text* Label(Scene& s, SceneObject* parent, std::string name, Vec2 anchor, Vec2 offset, Vec2 size,
            const std::string& text, float fontSize) {
    SceneObject* o = s.CreateObject(std::move(name), parent);
    Place(o, anchor, offset, size);
    auto* t = o->Add<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->bold = true;
    // Text lets the pointer through, so a press on a button's label reaches the button face
    // beneath it.
    t->catchesPointer = false;
    return t;
}

SceneObject* Card(Scene& s, SceneObject* parent, Vec2 offset, Vec2 size, const std::string& title,
                  float titleSize) {
    SceneObject* c =
        Panel(s, parent, "Card", {0.5f, 0.5f}, offset, size, "panel", kPanelColor)->sceneObject();
    // Anchored to the middle of the top edge and moved 110 down. The title is 100 narrower than
    // the card: a card 900 wide gets a title 800 wide.
    Label(s, c, "Title", {0.5f, 1}, {0, -110}, {size.x - 100, 120}, title, titleSize);
    return c;
}

Button* MakeButton(Scene& s, SceneObject* parent, std::string name, Vec2 anchor, Vec2 offset,
                   Vec2 size, const std::string& label, Color color, Component* target,
                   std::string operation) {
    Image* face = Panel(s, parent, std::move(name), anchor, offset, size, "button", color);
    SceneObject* o = face->sceneObject();
    auto* b = o->Add<Button>();
    // Without a target or an operation the button is still built, only with no click action bound
    // here.
    if (target && !operation.empty()) b->AddNamed(target, std::move(operation));
    // Tests for the prefix only, and the whole label then serves as the sprite name. For a button
    // 100 high the icon is 60 by 60, while a text label gets font size 42. An empty label adds
    // neither.
    if (label.rfind("icon_", 0) == 0) {
        Image* icon = Panel(s, o, "icon", {0.5f, 0.55f}, {0, 0}, {size.y * 0.6f, size.y * 0.6f},
                            label, {1, 1, 1, 1});
        icon->catchesPointer = false;
    } else if (!label.empty()) {
        Label(s, o, "label", {0.5f, 0.55f}, {0, 0}, {size.x - 20, size.y - 10}, label,
              size.y * 0.42f);
    }
    return b;
}

game::UIBase* AnimatePage(SceneObject* page, const std::vector<SceneObject*>& fromTop,
                          const std::vector<SceneObject*>& fromBelow,
                          const std::vector<Button*>& ownLock) {
    auto* base = page->Add<game::UIBase>();
    auto fill = [](game::UiElementSet& set, const std::vector<SceneObject*>& objects) {
        set.distance = 420;
        set.time = 0.35f;
        set.momentEaseIn = Ease::OutBack;
        set.momentEaseOut = Ease::InBack;  // draws back, then leaves
        // Null entries and objects without a rectangle are skipped, so callers may pass optional
        // elements unchecked.
        for (SceneObject* o : objects)
            if (auto* rt = o ? o->Get<UiRect>() : nullptr) set.elements.emplace_back(rt);
    };
    fill(base->topElements, fromTop);
    fill(base->bottomElements, fromBelow);
    base->onlyFadeElements.momentEaseIn = Ease::Linear;
    base->onlyFadeElements.momentEaseOut = Ease::Linear;
    std::vector<Button*> buttons;
    page->GetAllInChildren<Button>(buttons, true);
    // Buttons in ownLock stay out of the page's list, because the page would otherwise change a
    // lock that the game sets itself.
    for (Button* b : buttons)
        if (std::find(ownLock.begin(), ownLock.end(), b) == ownLock.end())
            base->buttons.emplace_back(b);
    return base;
}

SoundManager* AddSoundManager(Scene& s, std::vector<SoundClip> tracks) {
    SceneObject* o = s.CreateObject("SoundManager");
    auto* sm = o->Add<SoundManager>();
    // Each player sits on its own child object under the manager.
    auto player = [&](const char* name) {
        return Ref<SoundPlayer>(s.CreateObject(name, o)->Add<SoundPlayer>());
    };
    sm->MUSICSOURCE.push_back(player("Music"));
    sm->SOURCE1 = player("Effects 1");
    sm->SOURCE2 = player("Effects 2");
    sm->SOURCE3 = player("Effects 3");
    sm->SOURCE4 = player("Effects 4");
    auto clip = [](const char* name) { return SoundClips::Get(name); };
    sm->bg_music_clip = std::move(tracks);
    sm->source1clips = {clip("click")};
    // A drop entering the glass is heard in the level's water sounds (the glug), not as a clip
    // on effect player 2: that player does not interrupt itself, and with a drop clip playing
    // whenever the glass took water the three-star sound at the full glass was dropped.
    sm->source2clips = {SoundClip{}, SoundClip{}, SoundClip{}, clip("stars")};
    // Position in these lists is the index a clip is played by, so empty clips hold the unused
    // places. "pin" is index 1 here, and "key", "chest" and "star" are 3, 4 and 5 on player 4.
    // Removing an empty entry would shift every later sound.
    sm->source3clips = {clip("click"), clip("pin"), SoundClip{}, SoundClip{}, SoundClip{}};
    sm->source4clips = {SoundClip{}, SoundClip{},   SoundClip{},
                        clip("key"), clip("chest"), clip("star")};
    return sm;
}

}  // namespace game::ui
