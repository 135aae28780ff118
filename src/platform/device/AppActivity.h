#pragma once
// The running app's activity: leaving the app. On the desktop moving to the background does
// nothing visible and finishing quits the game at the end of the frame.
namespace sluice {

class AppActivity {
  public:
    static void MoveTaskToBack();
    static void Finish();
    // Both, in that order: what leaving the app from a popup does.
    static void Leave() {
        MoveTaskToBack();
        Finish();
    }
};

}  // namespace sluice
