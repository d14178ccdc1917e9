// The platform module: what the book needs from the machine besides the screen and input.
//
// What it holds: where files live, the writable directory and the search paths (FileUtils); the
// persisted key-value settings, "settings.xml" in the writable directory (SettingsStore); the
// background music, the sound effects and the narration voice on a channel of its own, with an
// optional audio log of every call (AudioEngine), in front of a small backend seam (AudioBackend).
//
// Backends (the only code here that includes SDL): engine/platform/sdl_mixer/, SDL2_mixer with
// MP3 and a pitch resampler; engine/platform/silent/, no device, for headless runs and tests.
//
// Depends on: engine/core (the log); pugixml for the settings and SDL2_mixer in its backend (in the
// sources only).
// Leaves out: archives and platform asset managers, streaming effects, 3D sound.
#pragma once

#include "engine/platform/AudioBackend.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
