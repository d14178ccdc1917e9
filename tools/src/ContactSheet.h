// ContactSheet: review sheets with every screen of the book laid out as the pages place it.
#pragma once
#include <string>

namespace assets {

// Review sheets of the generated book, one per edition: each page as the engine lays it out
// (background, text panel with its first text page, picture panel with its first picture and
// caption, navigation buttons), reduced and labelled. `pngPath` "x/sheet.png" gives
// "x/sheet_kr.png", "x/sheet_en.png" and "x/sheet_jp.png".
void writeContactSheets(const std::string& assetsDir, const std::string& pngPath);

}  // namespace assets
