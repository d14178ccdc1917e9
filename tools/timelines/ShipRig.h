// ShipRig: the small spaceship as a node subtree (body, flame, engine glow, window light) and
// the pieces of its motion: the engine flickering, the window light blinking, lifting off and
// setting down.
#pragma once

#include <string>

#include "DocBuilder.h"

namespace book {

/// The ship's node, named `name`, centred at `position`, nose up.
NodeDesc shipNode(const std::string& name, Vec2 position, float scale = 1.0f, int tag = -1);

/// The flame flickers from `first` to `last` at `strength` (0 off, 1 full thrust).
void engineFlicker(TrackSet& tracks, const std::string& ship, int first, int last, float strength);
/// The flame grows or dies from `from` to `to` strength over first..last.
void engineRamp(TrackSet& tracks, const std::string& ship, int first, int last, float from, float to);
/// The window light blinks softly over first..last (ends as it starts).
void windowBlink(TrackSet& tracks, const std::string& ship, int first, int last);

/// Names of the ship's parts, for tracks of their own.
std::string shipBody(const std::string& ship);
std::string shipFire(const std::string& ship);
std::string shipGlow(const std::string& ship);

}  // namespace book
