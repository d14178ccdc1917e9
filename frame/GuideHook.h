// The guide hook of the guided pages (2, 4, 5, 7, 20, 21, 22 and 23): while the tutorial setting
// is on, the page calls its guide method half a second after it is built; the method puts the
// page's guide picture in a GuideLayer just above the screen, over the navigation bar, and slides
// it down.
//
//   bool P2::init() { ...; runGuideHook(this, [this] { setGuideLayer(); }); }
//   void P2::setGuideLayer() { guideLayer = showGuideLayer(this, 2, langSuffix); }
#pragma once

#include <functional>
#include <string>

namespace engine {
class Node;
}
class GuideLayer;

constexpr double kGuideDelaySeconds = 0.5;
/// Above the navigation bar (10).
constexpr int kGuideZOrder = 15;

/// The guide picture's name pattern of a page ("guideImage_2%s.png"), or null for an unguided page.
const char* guidePictureFormat(int pageNumber);
/// With "isTutorial" on, runs on `page` a 0.5 s pause and then `guideMethod`; nothing otherwise.
void runGuideHook(engine::Node* page, std::function<void()> guideMethod);
/// Builds the page's guide layer at (0, visible height), adds it to `page` at z-order 15 and slides
/// it in; null for an unguided page.
GuideLayer* showGuideLayer(engine::Node* page, int pageNumber, const std::string& langSuffix);
