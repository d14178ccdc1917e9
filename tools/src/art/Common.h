// Common: what the page painters share: content access, page backgrounds, panel and pop-up pictures.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Content.h"
#include "Draw.h"
#include "Image.h"
#include "Layout.h"
#include "Palette.h"
#include "Registry.h"
#include "Text.h"
#include "TextLog.h"
#include "art/TextColumn.h"

namespace assets {

inline const Content& content() {
    return Content::get();
}

// "Images/Scenes/Content/HB_2_1{L}.png" -> "HB_2_1": the key of the picture's words.
std::string stemOf(const std::string& key);

// The pins of a picture's marked words for an edition, converted into the picture's own
// coordinates (y down) from the page's rectangles in content/layout.json.
std::vector<Pin> pinsFor(const std::string& stem, Lang lang, double pictureHeight);

// A full-screen page background: the night sky with the page's title in its top-left corner
// (no title when titleKey is empty).
Image sceneBackground(const PaintContext& ctx, uint64_t seed, const std::string& titleKey,
                      const std::function<void(cairo_t*)>& scenery = {});

// A rounded picture for a picture panel: its own sky, then `scene`, clipped to the rounded card.
Image cardPicture(int w, int h, uint64_t seed, const std::function<void(cairo_t*)>& scene, bool sky = true);

// Draws a line of title text with a soft shadow; returns its width.
double drawTitle(cairo_t* cr, Lang lang, const std::string& text, double x, double y, double size,
                 TextLog* log, const Color& color);

// A deterministic seed from a name, so every picture has its own stars.
uint64_t seedOf(const std::string& name);

}  // namespace assets

namespace assets {
using Illustration = std::function<void(cairo_t*, double w, double h, Lang, TextLog*)>;

// Large pop-up picture (the "_Popup" pictures): a framed panel with the illustration drawn large
// on the left and the entry's title and text on the right.
Image popupPicture(const PaintContext& ctx, const Illustration& illustration);

// A picture-panel picture of w x h holding `illustration` on its own sky.
Image panelPicture(const PaintContext& ctx, int w, int h, const Illustration& illustration);

// A name for a body, in a picture the page places at the body's centre: the pill stands below or
// to the right of the centre, its nearest edge `clearance` pixels away, the rest transparent.
enum class LabelSide { Below, Right };
// A name pill whose centre lies (dx, dy) from the centre of its picture (y down), the rest transparent.
Image shiftedLabel(const PaintContext& ctx, const std::string& text, double dx, double dy);
Image bodyLabel(const PaintContext& ctx, const std::string& text, LabelSide side, double clearance);
}  // namespace assets
