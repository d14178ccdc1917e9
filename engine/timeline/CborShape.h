// CborShape: a first, non-recursive pass over CBOR bytes from outside that checks their shape
// before a decoder builds anything from them. The JSON library's CBOR decoder recurses once per
// nested container and once per chunk of an indefinite-length string, and trusts the counts it
// reads; this pass bounds all of that with a loop and an explicit stack.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine::timeline {

struct CborLimits {
    int maxDepth = 0;          // containers open at once
    size_t maxItems = 0;       // data items in the whole payload, containers included
    size_t maxStringSize = 0;  // bytes of one text or byte string
};

/// Empty when `data` is exactly one well-formed CBOR item within the limits; otherwise what is wrong
/// and at which byte. Refuses indefinite-length items, tags, reserved encodings and trailing bytes.
std::string checkCborShape(const uint8_t* data, size_t size, const CborLimits& limits);

}  // namespace engine::timeline
