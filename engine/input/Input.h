// The input module: touches, keys and the accelerometer, handed to listeners.
//
// What it holds: one finger on the screen in design coordinates (Touch); the listeners and their
// priorities (EventListener, TouchListener, KeyListener with the engine's key codes,
// AccelerationListener); the dispatcher that orders, claims and swallows (EventDispatcher, whose
// rules are written at its top); the handle that owns a registration and removes its listener
// when it goes (ListenerHandle).
//
// Depends on: engine/core (nodes for scene-graph priority, reference counting, the log). The host,
// or a test, feeds the director's dispatcher; no platform event type reaches this module (desktop/
// maps SDL's events onto it).
// Leaves out: multi-touch listeners, gestures, text input, key presses (only releases).
#pragma once

#include "engine/input/AccelerationListener.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/KeyListener.h"
#include "engine/input/ListenerHandle.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"
