// PicturePrefetch: the pictures of the screens that a screen's buttons lead to, handed to the
// engine's prefetcher when the screen has come in, so that turning the page finds them decoded. A
// content page leads to the next page, the previous one and the index map; the cover to page 1 and
// the map; page 27 and the map to the cover. A screen's pictures are found by the book's folder
// rules: a page's folder "Images/Scenes/p<N>/", its text and picture panels "HB_<N>..." and
// "VB_<N>..." in "Images/Scenes/Content/", the cover's "Images/CoverImages/" with its "Info/" and
// "Settings/", the map's "Images/IndexImage/", each in the reader's language variant.
#pragma once

#include <string>
#include <vector>

#include "frame/SceneIndex.h"

/// The screens reachable from `scene` by its buttons, most likely first.
std::vector<SceneIndex> scenesLedToFrom(SceneIndex scene);
/// The full paths of a screen's picture files in the language `langSuffix` ("_kr", "" or "_jp"),
/// under the installed package's folder `root` (ending in "/").
std::vector<std::string> scenePictureFiles(SceneIndex scene, const std::string& langSuffix,
                                           const std::string& root);
/// Asks for the pictures of the screens `scene` leads to (those not in the texture cache already).
void prefetchPicturesAround(SceneIndex scene, const std::string& langSuffix);
