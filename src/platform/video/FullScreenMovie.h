#pragma once
// A movie over everything else: the screen turns black and the video plays in the middle,
// as large as fits with its aspect kept (black bars on the other sides). There are no
// controls, and presses on it go nowhere. It ends by itself at the end of the file: `onDone`
// runs once and the movie's object is destroyed. A file that cannot be played is skipped:
// logged, nothing is shown, and it ends on its first frame. Time runs on the unscaled clock.
#include <functional>
#include <string>

#include "platform/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sluice {

class UiRect;
class VideoPlayback;

class FullScreenMovie : public ComponentOf<FullScreenMovie> {
  public:
    std::string file;
    bool asset = false;     // file names a game asset rather than a stored file
    int drawOrder = 30000;  // its canvas's turn: above the game's canvases
    std::function<void()> onDone;

    // Makes a movie object in the active scene and starts it. With keepAcrossLoads it plays on
    // through scene loads. The object owns itself; the pointer is valid until done.
    static FullScreenMovie* Play(const std::string& file, std::function<void()> onDone = {},
                                 bool keepAcrossLoads = true);
    // The same for a video that ships with the game.
    static FullScreenMovie* PlayAsset(const std::string& name, std::function<void()> onDone = {},
                                      bool keepAcrossLoads = true);

    // The largest size of the video's aspect inside the screen (both in pixels).
    static Vec2 FitInside(Vec2 video, Vec2 screen);

    bool done() const { return done_; }
    bool failed() const { return failed_; }

    void OnCreated() override;
    void EveryFrame() override;

  private:
    void Layout();
    void Finish();

    Ref<UiRect> picture_;
    Ref<VideoPlayback> playback_;
    bool done_ = false;
    bool failed_ = false;
};

}  // namespace sluice
