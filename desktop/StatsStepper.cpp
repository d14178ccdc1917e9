/*
 * Wraps another stepper, passes each frame through and adds its time, draw calls and memory to a
 * running group, which is printed and reset when it is full or the scene changes. Memory is
 * measured after each frame, so the node trees are walked every time.
 */
#include "desktop/StatsStepper.h"

#include <algorithm>

#include "desktop/MemoryFigures.h"
#include "desktop/SceneDumper.h"
#include "engine/core/Director.h"
#include "engine/render/RenderBackend.h"

namespace desktop {

// Prints the last, partly filled group, so the output stream has to be still open here.
StatsStepper::~StatsStepper() {
    if (frames_ > 0) print();
}

StatsStepper::StatsStepper(FrameStepper& inner, std::FILE* out) : inner_(inner), out_(out) {}

bool StatsStepper::step(const std::function<void()>& input) {
    bool more = inner_.step(input);
    auto& director = engine::Director::instance();
    std::string scene = currentSceneClassName();
    // Has to come before scene_ and memory_ are overwritten: a change after 25 frames prints the
    // old scene with frames=25, and this frame opens the next group.
    if (frames_ > 0 && scene != scene_) print();  // with the memory after the old scene's last frame
    scene_ = scene;
    double seconds = director.getLastFrameSeconds();
    ++frames_;
    if (seconds > director.getAnimationInterval()) ++overBudget_;
    worstSeconds_ = std::max(worstSeconds_, seconds);
    drawCalls_ = director.getRenderBackend() ? director.getRenderBackend()->getDrawCalls() : 0;
    maxDrawCalls_ = std::max(maxDrawCalls_, drawCalls_);
    memory_ = measureMemory();
    if (frames_ >= 60) print();
    return more;
}

void StatsStepper::print() {
    const MemoryFigures& m = memory_;
    std::fprintf(
        out_,
        "stats: scene=%s frames=%d over_budget=%d worst_ms=%.1f draw_calls=%u max_draw_calls=%u "
        "textures=%zu texture_bytes=%zu scene_texture_bytes=%zu unused_texture_bytes=%zu uploaded_bytes=%zu "
        "resident_bytes=%zu\n",
        scene_.empty() ? "-" : scene_.c_str(), frames_, overBudget_, worstSeconds_ * 1000, drawCalls_,
        maxDrawCalls_, m.textures, m.textureBytes, m.sceneTextureBytes, m.unusedTextureBytes, m.uploadedBytes,
        m.residentBytes);
    std::fflush(out_);
    // The scene name, last draw calls and memory stay, since the next step overwrites them before
    // they are printed again.
    frames_ = overBudget_ = 0;
    worstSeconds_ = 0;
    maxDrawCalls_ = 0;
}

}  // namespace desktop
