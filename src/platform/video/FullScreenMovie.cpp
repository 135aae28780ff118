/*
 * Plays a video on its own canvas and removes itself afterwards. Play fills in the fields while
 * construction is held open, then OnCreated builds a black backdrop and a picture object and
 * starts the playback. EveryFrame keeps the picture fitted to the screen, or ends a movie that
 * failed to start. Both the end of playback and a failure go through Finish, which destroys the
 * object and calls onDone.
 */
#include "platform/video/FullScreenMovie.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"
#include "platform/video/VideoPlayback.h"

namespace sluice {

FullScreenMovie* FullScreenMovie::Play(const std::string& file, std::function<void()> onDone,
                                       bool keepAcrossLoads) {
    Engine& engine = Engine::Current();
    // Built as one piece so that OnCreated sees the file.
    engine.BeginConstruction();
    SceneObject* root = engine.CreateObject("FullScreenMovie");
    auto* movie = root->Add<FullScreenMovie>();
    movie->file = file;
    movie->onDone = std::move(onDone);
    if (keepAcrossLoads) engine.KeepAcrossSceneLoads(root);
    engine.EndConstruction();
    return movie;
}

FullScreenMovie* FullScreenMovie::PlayAsset(const std::string& name, std::function<void()> onDone,
                                            bool keepAcrossLoads) {
    Engine& engine = Engine::Current();
    // OnCreated reads asset, which is set only after Play returns, so a second construction pair
    // encloses the whole call.
    engine.BeginConstruction();
    FullScreenMovie* movie = Play(name, std::move(onDone), keepAcrossLoads);
    movie->asset = true;
    engine.EndConstruction();
    return movie;
}

Vec2 FullScreenMovie::FitInside(Vec2 video, Vec2 screen) {
    if (video.x <= 0 || video.y <= 0 || screen.x <= 0 || screen.y <= 0) return {0, 0};
    // The smaller ratio makes both sides fit: a 1920x1080 video on a 1080x1920 screen gets k =
    // 0.5625 and becomes 1080x607.5.
    const float k = std::min(screen.x / video.x, screen.y / video.y);
    return {video.x * k, video.y * k};
}

void FullScreenMovie::OnCreated() {
    SceneObject* self = sceneObject();
    if (!self->Get<Canvas>()) self->Add<Canvas>();
    self->Get<Canvas>()->drawOrder = drawOrder;

    auto stretch = [](UiRect* r) {
        r->anchorLow = {0, 0};
        r->anchorHigh = {1, 1};
        r->size = {0, 0};
    };
    // Children already named Backdrop and Picture are kept as they are; only missing ones are
    // made.
    SceneObject* backdrop = self->FindInChildren("Backdrop");
    if (!backdrop) {
        backdrop = Engine::Current().CreateObject("Backdrop", self);
        stretch(backdrop->Add<UiRect>());
        backdrop->Add<Image>()->color = {0, 0, 0, 1};  // also takes the presses
    }
    SceneObject* picture = self->FindInChildren("Picture");
    if (!picture) {
        picture = Engine::Current().CreateObject("Picture", self);
        picture->Add<UiRect>();
        // The picture lets presses through to the backdrop, which swallows them.
        picture->Add<PictureImage>()->catchesPointer = false;
        picture->Add<VideoPlayback>();
    }
    picture_ = picture->Get<UiRect>();
    playback_ = picture->Get<VideoPlayback>();
    // A Picture found among the children may lack either component; the movie then counts as
    // failed and the next EveryFrame finishes it.
    if (!picture_ || !playback_) {
        failed_ = true;
        return;
    }
    playback_->file = file;
    playback_->asset = asset;
    playback_->loop = false;
    playback_->gameClock = false;
    // The callback holds a bare this, so the movie must outlive any call the playback makes to it.
    playback_->onEnded = [this](VideoPlayback&) { Finish(); };
    if (file.empty() || !playback_->Play()) {
        Log::Warning("movie skipped: ", file.empty() ? std::string("no file") : playback_->error());
        failed_ = true;
        // Nothing shows; the next frame ends it, so that onDone never runs inside Play.
        backdrop->Activate(false);
        picture->Activate(false);
        return;
    }
    Layout();
}

void FullScreenMovie::Layout() {
    UiRect* r = picture_.Get();
    VideoPlayback* p = playback_.Get();
    if (!r || !p) return;
    const Engine& e = Engine::Current();
    const Vec2 screen{static_cast<float>(e.screenWidth()), static_cast<float>(e.screenHeight())};
    // While the video size is still 0, FitInside returns {0, 0} and the picture has no area.
    const Vec2 fit = FitInside(
        {static_cast<float>(p->videoWidth()), static_cast<float>(p->videoHeight())}, screen);
    // The canvas maps the reference size onto the screen, each axis on its own.
    r->anchorLow = r->anchorHigh = r->pivot = {0.5f, 0.5f};
    r->anchorOffset = {0, 0};
    // On a 540x960 screen a 1920x1080 video fits as 540x303.75, which is 1080x607.5 in reference
    // pixels.
    r->size = {fit.x * kReferenceWidth / screen.x, fit.y * kReferenceHeight / screen.y};
}

void FullScreenMovie::EveryFrame() {
    if (done_) return;
    if (failed_) {
        Finish();
        return;
    }
    // Repeated each frame so that the picture follows a change of screen or video size.
    Layout();
}

void FullScreenMovie::Finish() {
    // done_ is set before anything else, so a second call, even one made from within onDone, does
    // nothing.
    if (done_) return;
    done_ = true;
    if (VideoPlayback* p = playback_.Get()) p->Pause();
    Engine::Current().Destroy(sceneObject());
    if (onDone) {
        // Moved to a local so that the running callable does not depend on the member of an object
        // already given up for destruction.
        auto done = std::move(onDone);
        done();
    }
}

}  // namespace sluice
