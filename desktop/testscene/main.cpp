// astrelle-hosttest: the desktop host with a small test scene in place of the book, so that the
// host's scripted runs can be tested end to end before (and apart from) the book's scenes.
#include "desktop/Host.h"
#include "desktop/testscene/HostTestScene.h"

int main(int argc, char** argv) {
    desktop::HostApp app;
    app.name = "astrelle-hosttest";
    app.title = "Astrelle host test";
    app.firstScene = [](const desktop::HostOptions&) { return hosttest::HostTestScene::createScene(); };
    return desktop::runHost(argc, argv, app);
}
