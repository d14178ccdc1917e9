// Layout: the sizes the book's pictures are drawn to (docs/layout.md explains each choice).
#pragma once
// The engine places the pictures with the positions the pages fix; these sizes make those
// positions land right.

namespace assets::layout {

inline constexpr int kScreenW = 1024, kScreenH = 768;

// Text panel "common_HB.png": top-left corner at (17, 220) from the bottom, window inset 20.
inline constexpr int kHbW = 990, kHbH = 180;
inline constexpr int kHbPageW = kHbW - 40;    // every text page is exactly the window's width
inline constexpr int kHbWindowH = kHbH - 40;  // text pages are at least this tall
inline constexpr int kHbMargin = 20;          // text inset inside a text page
inline constexpr int kHbTextTop = 4;          // first line box's top inside a text page
inline constexpr double kBodySize = 26;       // text page font size in px
inline constexpr double kBodySpacing = 1.32;
// The Japanese edition's body size: its lines carry furigana, so four of them fit the window at 22.
inline constexpr double kBodySizeJapanese = 22;

// Picture panel "common_VB_short.png" (types 2 and 3) and "common_VB_long.png" (type 1).
inline constexpr int kVbW = 380, kVbH = 380;
inline constexpr int kVbInset = 22;                  // picture's top-left corner inside its page
inline constexpr int kVbPicW = kVbW - 2 * kVbInset;  // 336: widest picture
inline constexpr int kVbPicH = kVbH - 2 * kVbInset;  // 336: tallest picture (picture plus caption)
inline constexpr int kVbCaptionH = 96;               // caption hanging under a picture
inline constexpr int kVbCaptionedPicH = kVbPicH - kVbCaptionH;
// Screen position of a VB picture's top-left corner, y measured down from the top.
inline constexpr int kVbPicScreenX = kScreenW - 17 - kVbW + kVbInset;  // 649
inline constexpr int kVbPicScreenTop = 20 + kVbInset;                  // 42
inline constexpr int kVbLongW = 420, kVbLongH = 700;
inline constexpr int kVbLongCloseSize = 56;

// Moon phase (page 4) and tide (page 6) pictures, shown behind the "VB_4_6short.png" frame.
inline constexpr int kPhaseW = 346, kPhaseH = 332;
inline constexpr int kTideW = 324, kTideH = 330;

inline constexpr int kMapW = 1536, kMapH = 768;           // index map
inline constexpr int kSignMapW = 1404, kSignMapH = 1026;  // pages 23 to 26: screen plus the largest offsets
inline constexpr int kMagnifierW = 480, kMagnifierH = 421;
inline constexpr int kMagnifierX = 70;         // strips cover x 70..549 and, measured down,
inline constexpr double kMagnifierTop = 57.5;  // y 57.5..478.5 of the screen

inline constexpr int kLabelSize = 22;    // labels and bubble text
inline constexpr int kMinTextSize = 20;  // nothing on a panel is set smaller

}  // namespace assets::layout
