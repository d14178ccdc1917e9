// The frame's own screens by name and number: the cover (the loading scene's hand-over and the
// pages' back key lead there) and the index map (scene number 10000).
#pragma once

/// Makes the cover and the index map known to the scene factory and to the loading scene.
void registerFrameScenes();
