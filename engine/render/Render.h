// The render module: everything the book sees, as pictures.
//
// What it does: textures decoded from image files (Image, Texture), refused before decoding when
// their header states a size beyond the limit or a PNG's chunks run past its end (ImageHeader,
// PngChunks), counted in resident bytes and cached by full path (TextureCache); sprites drawn from
// a texture, a texture rectangle or a sprite-sheet frame (Sprite, SpriteFrame, SpriteFrameCache
// reading docs/sprite-sheets.md); labels in system fonts resolved by fontconfig with fallback for
// Korean and Japanese (Label, FontResolver, TextRasterizer); a bar-type progress display
// (ProgressBar); the animation cache the book destroys (AnimationCache). Nodes append textured
// quads to the frame's DrawList while the director visits the scene; a RenderBackend draws it.
//
// Backends (the only code here that includes SDL or GL): engine/render/sdl/ has SoftwareTarget, an
// offscreen surface that needs no display (an OffscreenTarget: tests, headless runs, screenshots),
// and WindowTarget, a window drawn with SDL's 2D renderer, both drawing each batch with one
// SDL_RenderGeometry call; engine/render/gl/ has GlWindowTarget and GlOffscreenTarget, drawn with
// OpenGL ES 2.0 calls on SDL's GL context (four streamed vertices a quad, a static index buffer, one
// glDrawElements a batch). All show the design area whole (show-all, black borders). PNG files are
// decoded by libpng (png/PngReader), other formats by SDL2_image; ImagePrefetcher decodes pictures
// ahead on a worker.
//
// Alpha convention: straight (non-premultiplied) alpha throughout: texture pixels, vertex colours,
// and the blend modes (BlendMode::Alpha is SDL_BLENDMODE_BLEND, BlendMode::Additive SDL_BLENDMODE_ADD).
//
// Depends on: engine/core; SDL2, SDL2_image, SDL2_ttf, libpng, fontconfig and pugixml, and GL through
// SDL's loader (in the sources only). Leaves out: custom shaders, render textures, word wrapping of labels,
// radial progress displays, texture atlases made at run time.
#pragma once

#include "engine/render/AnimationCache.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/render/ProgressBar.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
