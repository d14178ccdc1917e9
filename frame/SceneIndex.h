// SceneIndex: the number of a book screen. 1 to 27 are the pages P1 to P27, 10000 the index map;
// the cover records itself as 28 but is not built by number.
#pragma once

enum SceneIndex : int {
    SCENE_PAGE_FIRST = 1,
    SCENE_PAGE_LAST = 27,
    SCENE_COVER_RECORD = 28,
    SCENE_INDEX_MAP = 10000,
};
