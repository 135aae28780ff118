// Keeps the game library non-empty while subsystems are added.
namespace sluice {
const char* GameVersion() {
    return "0.1.0";
}
}  // namespace sluice

namespace game {}  // namespace game
