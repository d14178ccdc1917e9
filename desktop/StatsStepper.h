// StatsStepper: --stats. Runs the frames of another stepper and prints one line of figures every
// second of simulated time (60 frames) and whenever the scene in charge changes, so every line
// covers frames of one scene:
//   stats: scene=P4 frames=60 over_budget=1 worst_ms=21.4 draw_calls=14 max_draw_calls=16 textures=71
//          texture_bytes=42712064 scene_texture_bytes=42000000 unused_texture_bytes=0 uploaded_bytes=42712064
//          resident_bytes=...
// A frame's time is the wall-clock time of its work and drawing (not the pacing's sleep); over
// budget means longer than the 1/60 s frame interval. A frame counts for the scene in charge after it;
// a line's memory figures are those after its last frame.
#pragma once

#include <cstdio>
#include <string>

#include "desktop/MemoryFigures.h"
#include "desktop/ScriptRunner.h"

namespace desktop {

class StatsStepper : public FrameStepper {
  public:
    explicit StatsStepper(FrameStepper& inner, std::FILE* out = stdout);
    ~StatsStepper() override;
    bool step(const std::function<void()>& input) override;
    bool screenshot(const std::string& path) override { return inner_.screenshot(path); }

  private:
    void print();

    FrameStepper& inner_;
    std::FILE* out_;
    std::string scene_;
    int frames_ = 0, overBudget_ = 0;
    double worstSeconds_ = 0;
    unsigned drawCalls_ = 0, maxDrawCalls_ = 0;
    MemoryFigures memory_;  // after the last frame counted
};

}  // namespace desktop
