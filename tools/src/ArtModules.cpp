/*
 * Runs the art modules' register functions, handing each the one shared Registry, a single time
 * per program run. A new module needs two edits here: its declaration and its entry in the list
 * that registerAllArt walks.
 */
#include "Registry.h"

namespace assets {

void registerTextPages(Registry& r);
void registerFrame(Registry& r);
void registerIndexMap(Registry& r);
void registerGuides(Registry& r);
void registerGate(Registry& r);
void registerCharacters(Registry& r);
void registerP1(Registry& r);
void registerP2(Registry& r);
void registerP3(Registry& r);
void registerP4(Registry& r);
void registerP5(Registry& r);
void registerP6(Registry& r);
void registerP7(Registry& r);
void registerP8(Registry& r);
void registerPlanets(Registry& r);
void registerP17(Registry& r);
void registerP18(Registry& r);
void registerP19(Registry& r);
void registerP20(Registry& r);
void registerP21(Registry& r);
void registerP22(Registry& r);
void registerSignBoards(Registry& r);
void registerP27(Registry& r);

void registerAllArt() {
    static bool done = false;
    // Later calls return at once. The flag is set before the modules run, so after a module
    // throws, another call does not try the rest again.
    if (done) return;
    done = true;
    Registry& r = Registry::get();
    for (auto* module :
         {registerTextPages,  registerFrame,      registerIndexMap, registerGuides, registerGate,
          registerCharacters, registerP1,         registerP2,       registerP3,     registerP4,
          registerP5,         registerP6,         registerP7,       registerP8,     registerPlanets,
          registerP17,        registerP18,        registerP19,      registerP20,    registerP21,
          registerP22,        registerSignBoards, registerP27})
        module(r);
}

}  // namespace assets
