// MemoryFigures: how much memory the book holds now, for --stats and the scene dump: the
// textures alive (their pixels in memory), the part of them that the scenes on stage use, what the
// textures that nothing but the texture cache holds (left behind), what the render backend holds copies of
// (on the GPU for GL), and the process's resident memory.
#pragma once

#include <cstddef>

#include <nlohmann/json.hpp>

namespace desktop {

struct MemoryFigures {
    size_t textures = 0;            // textures alive
    size_t textureBytes = 0;        // their pixels, four bytes each
    size_t sceneTextureBytes = 0;   // of those, the textures the running scenes' nodes draw from
    size_t unusedTextureBytes = 0;  // of those, the textures only the texture cache holds
    size_t uploadedBytes = 0;       // the render backend's copies
    size_t residentBytes = 0;       // the process's resident memory (0 where it cannot be read)
};

MemoryFigures measureMemory();
nlohmann::json toJson(const MemoryFigures& figures);

}  // namespace desktop
