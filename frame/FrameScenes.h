// The frame's own screens by name and number: the cover (the loading scene's hand-over and the
// pages' back key lead there) and the index map (scene number 10000).
#pragma once

/// Makes the cover (by name, "cover") and the index map (by number) known to the scene factory.
void registerFrameScenes();
