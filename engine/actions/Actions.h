// The actions module: changes to a node over a fixed time, stepped once per frame.
//
// What it holds: the action base with its exact end values and copies (Action); the manager that
// steps every running action in a fixed order (ActionManager); actions on position, scale and
// rotation (TransformActions), on opacity and colour (ColorActions), actions that act once
// (InstantActions: call a function, show, hide, place, remove), actions made of actions
// (CompositeActions: delay, sequence, spawn, repeat, repeat forever) and eased actions
// (EaseActions: back in and out, in-out).
//
// Depends on: engine/core (nodes and reference counting). The director owns the action manager.
// Leaves out: physics-driven motion, speed changes of a running action, frame animations.
#pragma once

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/TransformActions.h"
