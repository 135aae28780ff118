// Scene data of the level scene: the camera, the level session with every level root, the
// in-game display, the sound manager and the templates the session clones.
#include "game/scenes/LevelScene.h"

#include "game/GameSetup.h"
#include "level_play/AutoDestroy.h"
#include "level_play/GameManager.h"
#include "level_play/HelpHandler.h"
#include "platform/Log.h"
#include "platform/audio/AudioClips.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderers.h"
#include "platform/scene/TiledSceneBuilder.h"
#include "platform/ui/Widgets.h"
#include "screens/SoundManager.h"
#include "screens/UiHandler.h"

namespace game {

using namespace sluice;

namespace {

RectTransform* Place(GameObject* o, Vec2 anchor, Vec2 position, Vec2 size) {
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

Text* AddText(Scene& s, GameObject* parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size,
              const std::string& text, float fontSize) {
    GameObject* o = s.CreateObject(name, parent);
    Place(o, anchor, pos, size);
    auto* t = o->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->bold = true;
    return t;
}

GameObject* Effect(Scene& s, GameObject* parent, const char* name, ParticleEffect::Style style, Color color,
                   bool looping) {
    GameObject* o = s.CreateObject(name, parent);
    auto* e = o->AddComponent<ParticleEffect>();
    e->style = style;
    e->color = color;
    e->looping = looping;
    e->playOnAwake = looping;
    return o;
}

BaseGame::UiHandler* BuildInGameDisplay(Scene& s) {
    GameObject* canvas = s.CreateObject("RCCCanvas");
    canvas->AddComponent<Canvas>()->sortingOrder = 10;
    auto* ui = canvas->AddComponent<BaseGame::UiHandler>();

    GameObject* top = s.CreateObject("Top Bar", canvas);
    Place(top, {0.5f, 1}, {0, -110}, {1080, 220});
    ui->levelTxt = AddText(s, top, "Level Text", {0.5f, 0.5f}, {0, 40}, {600, 90}, "LEVEL 1", 64);
    for (int i = 0; i < 3; ++i) {
        GameObject* back = s.CreateObject("Star Back " + std::to_string(i + 1), top);
        Place(back, {0.5f, 0.5f}, {static_cast<float>(i - 1) * 110, -55}, {96, 96});
        auto* backImg = back->AddComponent<Image>();
        backImg->sprite.name = "star";
        backImg->color = {0.2f, 0.24f, 0.32f, 0.9f};
        GameObject* star = s.CreateObject("Star " + std::to_string(i + 1), back);
        Place(star, {0.5f, 0.5f}, {0, 0}, {96, 96});
        auto* img = star->AddComponent<Image>();
        img->sprite.name = "star";
        img->color = {1, 0.82f, 0.2f, 1};
        img->type = Image::Type::Filled;
        img->fillMethod = Image::FillMethod::Vertical;
        img->fillAmount = 0;
        ui->stars.emplace_back(img);
    }
    Text* timer = AddText(s, canvas, "Level Timer", {0.5f, 1}, {0, -260}, {400, 80}, "00:30", 56);
    ui->levelTimerTxt = timer;
    timer->gameObject()->SetActive(false);
    return ui;
}

SoundManager* BuildSoundManager(Scene& s) {
    GameObject* o = s.CreateObject("SoundManager");
    auto* sm = o->AddComponent<SoundManager>();
    auto player = [&](const char* name) {
        return Ref<AudioSource>(s.CreateObject(name, o)->AddComponent<AudioSource>());
    };
    sm->MUSICSOURCE.push_back(player("Music"));
    sm->SORUCE1 = player("Effects 1");
    sm->SOURCE2 = player("Effects 2");
    sm->SOURCE3 = player("Effects 3");
    sm->SOURCE4 = player("Effects 4");
    auto clip = [](const char* name) { return AudioClips::Get(name); };
    // Tracks and clips by the indices the game plays them with.
    sm->bg_music_clip = {clip("music_bg"), clip("music_fail"), clip("music_complete")};
    sm->source1clips = {clip("click")};
    sm->source2clips = {AudioClip{}, AudioClip{}, clip("splash"), clip("stars")};
    sm->source3clips = {clip("click"), clip("pin"), AudioClip{}, AudioClip{}, clip("pour")};
    sm->source4clips = {AudioClip{}, AudioClip{}, AudioClip{}, clip("key"), clip("chest"), clip("star")};
    return sm;
}

// The tutorial hints of the first levels, in the order the hint handler numbers them. The
// blocking ones carry the button that dismisses them.
HelpHandler* BuildHints(Scene& s) {
    GameObject* canvas = s.CreateObject("Hints");
    canvas->AddComponent<Canvas>()->sortingOrder = 20;
    auto* help = canvas->AddComponent<HelpHandler>();
    struct Hint {
        const char* text;
        bool blocks;
    };
    const Hint hints[HelpHandler::kHintCount] = {
        {"Drag the cannon's handle to aim at the glass.\nThen hold anywhere to pour.", true},
        {"Keep pouring until the glass is full!", false},
        {"Pull the pin to let the water through.", false},
        {"Turn the prop to steer the water.", false},
        {"A wall is in the way: aim high and lob the water over it.", true},
        {"Fill the glass to 100% for three stars.", false},
    };
    for (int i = 0; i < HelpHandler::kHintCount; ++i) {
        GameObject* panel = s.CreateObject("hint " + std::to_string(i + 1), canvas);
        Place(panel, {0.5f, 0.5f}, {0, hints[i].blocks ? 0.0f : 560.0f}, {900, hints[i].blocks ? 520.0f : 200.0f});
        auto* back = panel->AddComponent<Image>();
        back->sprite.name = "panel";
        back->color = {0.08f, 0.12f, 0.2f, 0.92f};
        AddText(s, panel, "text", {0.5f, hints[i].blocks ? 0.62f : 0.5f}, {0, 0}, {820, 160}, hints[i].text, 46);
        if (hints[i].blocks) {
            GameObject* ok = s.CreateObject("OK", panel);
            Place(ok, {0.5f, 0.2f}, {0, 0}, {320, 130});
            auto* img = ok->AddComponent<Image>();
            img->sprite.name = "button";
            img->color = {0.25f, 0.75f, 0.35f, 1};
            ok->AddComponent<Button>()->AddNamed(help, "FinishHelp");
            AddText(s, ok, "label", {0.5f, 0.5f}, {0, 0}, {300, 110}, "GOT IT", 52);
        }
        panel->SetActive(false);
    }
    return help;
}

}  // namespace

void BuildLevelScene(Scene& s, GameContext& context) {
    GameObject* camObj = s.CreateObject("Main Camera");
    camObj->transform().SetPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<Camera>();

    BuildSoundManager(s);
    BaseGame::UiHandler* ui = BuildInGameDisplay(s);
    HelpHandler* help = BuildHints(s);

    // Templates the session clones: trajectory dots and contact puffs.
    GameObject* templates = s.CreateObject("Templates");
    templates->SetActive(false);
    GameObject* dot = s.CreateObject("dot", templates);
    auto* dotSprite = dot->AddComponent<SpriteRenderer>();
    dotSprite->sprite.name = "dot";
    dotSprite->size = {0.16f, 0.16f};
    dotSprite->color = {1, 1, 1, 0.85f};
    dotSprite->sortingOrder = 8;
    GameObject* puff = Effect(s, templates, "water contact", ParticleEffect::Style::Puff, {0.55f, 0.8f, 1, 1}, false);
    puff->GetComponent<ParticleEffect>()->playOnAwake = true;
    puff->AddComponent<AutoDestroy>();
    GameObject* lava = Effect(s, templates, "lava contact", ParticleEffect::Style::Puff, {1, 0.45f, 0.15f, 1}, false);
    lava->GetComponent<ParticleEffect>()->playOnAwake = true;
    lava->AddComponent<AutoDestroy>();
    GameObject* dots = s.CreateObject("Dots");

    GameObject* ambience = s.CreateObject("Ambience");
    std::vector<Ref<GameObject>> envi = {
        Effect(s, ambience, "leafy", ParticleEffect::Style::Sparkle, {0.55f, 0.85f, 0.4f, 0.8f}, true),
        Effect(s, ambience, "snow", ParticleEffect::Style::Sparkle, {1, 1, 1, 0.9f}, true),
        Effect(s, ambience, "rainy", ParticleEffect::Style::Sparkle, {0.6f, 0.7f, 1, 0.7f}, true),
        s.CreateObject("none", ambience),
    };
    for (auto& e : envi) e->SetActive(false);

    // The level roots, built inactive: the session shows the one being played.
    GameObject* levels = s.CreateObject("Levels");
    std::vector<Ref<GameObject>> roots;
    for (const TiledMap& map : context.levels.maps()) {
        MapBuildResult r = BuildFromTiledMap(map, context.registry, s, levels);
        for (const auto& e : r.errors) Log::Error(e);
        if (!r.root) continue;
        r.root->SetActive(false);
        roots.emplace_back(r.root);
    }

    auto* gm = s.CreateObject("GameManager")->AddComponent<BaseGame::GameManager>();
    gm->bgCam = cam;
    gm->levelsList = roots;
    gm->_uiHandler = ui;
    gm->_helpHandler = help;
    gm->dotRef = dot;
    gm->dotsParent = dots;
    gm->waterContactEffect = puff->GetComponent<ParticleEffect>();
    gm->lavaWaterContactEffect = lava->GetComponent<ParticleEffect>();
    gm->EnviEffects = envi;
    gm->testingLevel = 0;  // the stored progress decides the level
    for (int fish = 0; fish < 10; ++fish) {
        gm->canonBodieSkins.push_back({"cannon_base_" + std::to_string(fish)});
        gm->cononSkins.push_back({"cannon_barrel_" + std::to_string(fish)});
    }
}

}  // namespace game
