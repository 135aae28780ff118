// Window runs. Replaced by the SDL backend.
#include "app/AppOptions.h"

namespace sluice {
int RunWindow(const AppOptions&) { return -1; }
}  // namespace sluice
