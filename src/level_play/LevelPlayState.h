#pragma once
// Level play's process-wide statics (the session's counters, the play clock, the hints, the
// cannon's rate and the target's size) back to a fresh start of the game.
namespace game {

void ResetLevelPlayState();

}  // namespace game
