// The timeline module: the node trees and keyframe animations made for the book's scenes, kept in
// timeline files (".csb"), and what plays them.
//
// What it holds: a timeline file's contents as plain values (TimelineDocument); the file format,
// its header and its CBOR payload (TimelineFormat, layout in docs/timeline-format.md); the writer
// used by the asset generator and the tests (TimelineWriter) and the reader, which treats every
// file as untrusted and checks the payload's shape before decoding it (TimelineReader, CborShape);
// the loader that builds engine nodes from a file along the search paths (TimelineLoader); the
// action that plays frame ranges on those nodes (Timeline) and the button widget of the files
// (Button).
//
// Depends on: engine/core, engine/actions (a Timeline is an action), engine/input (buttons listen
// to touches), engine/render (sprites and sprite frames) and engine/platform (search paths): it is
// a scene-level module, above the others. The format code alone needs only zlib and nlohmann/json,
// so the asset tools build the writer and the reader from their sources without the engine.
// Leaves out: skeletal animation, particle systems, sound and event tracks.
#pragma once

#include "engine/timeline/Button.h"
#include "engine/timeline/Timeline.h"
#include "engine/timeline/TimelineDocument.h"
#include "engine/timeline/TimelineFormat.h"
#include "engine/timeline/TimelineLoader.h"
#include "engine/timeline/TimelineReader.h"
#include "engine/timeline/TimelineWriter.h"
