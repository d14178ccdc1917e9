// VB_TYPE: the picture panel's frame and where each picture sits on it.
//   1 "common_VB_long.png": picture's top-right corner 20 pixels in from the top and right edges.
//   2 "common_VB_short.png": picture's top-left corner 22 pixels in.
//   3 "VB_4_6short.png": as 2, with the picture behind the frame.
#pragma once

enum VB_TYPE : int {
    VB_TYPE_LONG = 1,
    VB_TYPE_SHORT = 2,
    VB_TYPE_SHORT_BEHIND = 3,
};
