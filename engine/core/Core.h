// The core module: the scene graph and the frame loop everything else stands on.
//
// What it holds: reference-counted objects and the autorelease pool (Ref, RefPtr, RefVector); the
// plain value types of the scene graph (Geometry) and the show-all mapping of the design area onto
// a window (Viewport); nodes, layers and scenes (Node, Layer, ColorLayer, Scene); per-frame updates
// and timers on simulated frame time (Scheduler); functions handed over from worker threads to the
// main thread (MainThreadQueue); the director, which runs one frame at a time and switches scenes
// (Director), and the scenes that carry a new scene in (Transition); the debug log (Log).
//
// Depends on: the standard library. The director owns the frame's action manager (engine/actions),
// event dispatcher (engine/input) and draw list (engine/render), so those three and the core build
// and link as one library; nothing in the core includes a backend.
// Leaves out: physics, cameras, 3D, multiple windows.
#pragma once

#include "engine/core/Director.h"
#include "engine/core/Geometry.h"
#include "engine/core/Layer.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/core/RefVector.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Transition.h"
#include "engine/core/Viewport.h"
