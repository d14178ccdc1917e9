// Icons: flat pictograms for the buttons that carry no words.
#pragma once
#include <cairo.h>

#include "Draw.h"

namespace assets {

// Simple flat pictograms for buttons that carry no words.
void iconArrow(cairo_t* cr, double cx, double cy, double size, bool right, const Color& c);
void iconCheck(cairo_t* cr, double cx, double cy, double size, const Color& c);
void iconCross(cairo_t* cr, double cx, double cy, double size, const Color& c);
void iconMap(cairo_t* cr, double cx, double cy, double size, const Color& c);
void iconGear(cairo_t* cr, double cx, double cy, double size, const Color& c);
void iconInfo(cairo_t* cr, double cx, double cy, double size, const Color& c);
void iconMail(cairo_t* cr, double cx, double cy, double size, const Color& c);
void iconApps(cairo_t* cr, double cx, double cy, double size, const Color& c);
void iconHeart(cairo_t* cr, double cx, double cy, double size, const Color& c);
void iconNote(cairo_t* cr, double cx, double cy, double size, const Color& c);
void iconHand(cairo_t* cr, double x, double y, double size, const Color& c);  // fingertip at (x, y)

}  // namespace assets
