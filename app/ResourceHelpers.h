// The helpers every scene uses to reach the installed resource package (through the writable
// directory), to make sprites and textures from it, to preload and play effects, to place a node
// in one call, to turn a top-down y into the engine's bottom-up y, and to switch scenes at once.
// They check nothing: a missing file gives what the engine gives (no sprite, no texture, a silent
// effect), and the debug line still shows the full path that was tried. Main thread only.
#pragma once

#include <string>

#include "app/TextObject.h"
#include "engine/core/Geometry.h"

namespace engine {
class Node;
class Scene;
class Sprite;
class Texture;
}  // namespace engine

/// The writable directory followed by the name. The text lives until the end of the frame (its
/// text object is autoreleased): pass it on at once, never keep it.
const char* GET_RESOURCES_ABSOLUTE_PATH(TextObject* name);
/// The cached texture of the installed image (loaded on first use); null when it cannot load.
engine::Texture* CREATE_TEXTURE2D(TextObject* name);
/// The writable directory followed directly by the name (no separator added).
std::string GET_FULL_PATH_FILE(const std::string& name);
/// An autoreleased sprite of the installed image; null when it cannot load.
engine::Sprite* CREATE_SPRITE(TextObject* name);
void PRELOAD_EFFECT(const std::string& name);
/// Plays the installed effect once (pitch 1, pan 0, gain 1); the audio engine's sound id.
unsigned PLAY_EFFECT(const std::string& name);
/// Position, then anchor point, then tag.
void setPosAndAnchorPointAndTag(engine::Node* node, const engine::Vec2& position, const engine::Vec2& anchor,
                                int tag);
/// The visible height minus y.
float convertUIToOpenGLWithYValue(float y);
/// Replaces the running scene without a transition.
void GOTO_SCENE(engine::Scene* scene);

/// The full path of an asset that ships with the app, found by bare name along the search paths;
/// the bare name itself when nothing holds it (so the failure's log line names it).
std::string SHIPPED_ASSET_PATH(const std::string& name);
