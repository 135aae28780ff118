#include "game/scenes/UiKit.h"

#include "platform/audio/AudioClips.h"
#include "screens/SoundManager.h"

namespace game::ui {

using namespace sluice;

GameObject* CanvasObject(Scene& s, std::string name, int sortingOrder) {
    GameObject* o = s.CreateObject(std::move(name));
    o->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return o;
}

RectTransform* Place(GameObject* o, Vec2 anchor, Vec2 offset, Vec2 size) {
    auto* rt = o->GetComponent<RectTransform>();
    if (!rt) rt = o->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = offset;
    rt->sizeDelta = size;
    return rt;
}

RectTransform* Fill(GameObject* o) {
    auto* rt = o->GetComponent<RectTransform>();
    if (!rt) rt = o->AddComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->anchoredPosition = {0, 0};
    rt->sizeDelta = {0, 0};
    return rt;
}

Image* Panel(Scene& s, GameObject* parent, std::string name, Vec2 anchor, Vec2 offset, Vec2 size, std::string sprite,
             Color color) {
    GameObject* o = s.CreateObject(std::move(name), parent);
    Place(o, anchor, offset, size);
    auto* img = o->AddComponent<Image>();
    img->sprite.name = std::move(sprite);
    img->color = color;
    return img;
}

Text* Label(Scene& s, GameObject* parent, std::string name, Vec2 anchor, Vec2 offset, Vec2 size,
            const std::string& text, float fontSize) {
    GameObject* o = s.CreateObject(std::move(name), parent);
    Place(o, anchor, offset, size);
    auto* t = o->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->bold = true;
    t->raycastTarget = false;
    return t;
}

GameObject* Card(Scene& s, GameObject* parent, Vec2 offset, Vec2 size, const std::string& title, float titleSize) {
    GameObject* c = Panel(s, parent, "Card", {0.5f, 0.5f}, offset, size, "panel", kPanelColor)->gameObject();
    Label(s, c, "Title", {0.5f, 1}, {0, -110}, {size.x - 100, 120}, title, titleSize);
    return c;
}

Button* MakeButton(Scene& s, GameObject* parent, std::string name, Vec2 anchor, Vec2 offset, Vec2 size,
                   const std::string& label, Color color, Component* target, std::string operation) {
    Image* face = Panel(s, parent, std::move(name), anchor, offset, size, "button", color);
    GameObject* o = face->gameObject();
    auto* b = o->AddComponent<Button>();
    if (target && !operation.empty()) b->AddNamed(target, std::move(operation));
    if (label.rfind("icon_", 0) == 0) {
        Image* icon = Panel(s, o, "icon", {0.5f, 0.55f}, {0, 0}, {size.y * 0.6f, size.y * 0.6f}, label, {1, 1, 1, 1});
        icon->raycastTarget = false;
    } else if (!label.empty()) {
        Label(s, o, "label", {0.5f, 0.55f}, {0, 0}, {size.x - 20, size.y - 10}, label, size.y * 0.42f);
    }
    return b;
}

SoundManager* AddSoundManager(Scene& s, std::vector<AudioClip> tracks) {
    GameObject* o = s.CreateObject("SoundManager");
    auto* sm = o->AddComponent<SoundManager>();
    auto player = [&](const char* name) { return Ref<AudioSource>(s.CreateObject(name, o)->AddComponent<AudioSource>()); };
    sm->MUSICSOURCE.push_back(player("Music"));
    sm->SORUCE1 = player("Effects 1");
    sm->SOURCE2 = player("Effects 2");
    sm->SOURCE3 = player("Effects 3");
    sm->SOURCE4 = player("Effects 4");
    auto clip = [](const char* name) { return AudioClips::Get(name); };
    sm->bg_music_clip = std::move(tracks);
    sm->source1clips = {clip("click")};
    sm->source2clips = {AudioClip{}, AudioClip{}, clip("splash"), clip("stars")};
    sm->source3clips = {clip("click"), clip("pin"), AudioClip{}, AudioClip{}, clip("pour")};
    sm->source4clips = {AudioClip{}, AudioClip{}, AudioClip{}, clip("key"), clip("chest"), clip("star")};
    return sm;
}

}  // namespace game::ui
