#pragma once
// The desktop window: a resizable portrait window letterboxed to 9:16. The engine's screen is
// the letterboxed game area in pixels. The mouse is the pointer (press, drag, release),
// Escape and Backspace are the back key, L and Delete the developer keys. Frames follow the
// display's refresh; closing the window quits.
#include <memory>
#include <string>

namespace sluice {

class Engine;

class GameWindow {
  public:
    // Null when no display can be opened.
    static std::unique_ptr<GameWindow> Open(Engine& engine, const std::string& title,
                                            int width = 540, int height = 960);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Runs frames until the window closes or the engine quits.
    void Run();
    // One frame of exactly `seconds` of the frame clock, held to real time (so that a run
    // plays frame for frame as it replays headless). False once the window is closed or the
    // engine quits.
    bool RunFrame(double seconds);

  private:
    struct Impl;
    explicit GameWindow(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// Whether SDL finds a display to open a window on.
bool DisplayAvailable();

}  // namespace sluice
