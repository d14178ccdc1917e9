// The ui module: the controls the book's screens are made of.
//
// What it holds: menus and their items, from nodes or from picture files (Menu, MenuItem,
// MenuItemSprite, MenuItemImage); a window onto a larger container that follows a finger and can
// be moved at once or over a time (ScrollView, ScrollViewDelegate); a horizontal slider of three
// pictures (Slider).
//
// Depends on: engine/core, engine/input (their touch listeners), engine/actions (animated moves)
// and engine/render (the sprites they are drawn with).
// Leaves out: text fields, check boxes, lists and tables, zooming by pinch, vertical sliders.
#pragma once

#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/ScrollViewDelegate.h"
#include "engine/ui/Slider.h"
