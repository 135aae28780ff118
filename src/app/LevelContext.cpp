// The components and levels of the designers' level runs, in the window and headless.
#include <cstdio>

#include "app/AppOptions.h"
#include "game/GameSetup.h"

namespace sluice {

game::GameContext MakeContext(const AppOptions& o) {
    game::GameContext context;
    context.assets = AssetReader::Desktop(o.assetDir);
    game::RegisterComponents(context.registry);
    return context;
}

bool LoadLevelsFor(const AppOptions& o, game::GameContext& context, int number) {
    if (o.mapFile.empty()) {
        context.levels.LoadFolder(context.assets, "levels", context.registry);
        return true;
    }
    if (context.levels.LoadSingle(o.mapFile, context.registry, number)) return true;
    for (const auto& e : context.levels.errors()) std::fprintf(stderr, "%s\n", e.c_str());
    return false;
}

}  // namespace sluice
