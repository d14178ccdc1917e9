// PngChunks: whether a PNG file's chunks lie whole inside it. The decoder behind the image loader
// reads a PNG through a callback that ignores a short read: past the end of a cut or lying file it
// goes on with what its buffer last held, and a chunk length that points beyond the end makes it
// skip and reread the same stale chunk for good. The loader refuses such a file before decoding.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

/// Whether `data` starts with the PNG signature.
bool isPng(const uint8_t* data, size_t size);
/// For a PNG: whether its chunks (length, type, data, checksum) follow each other inside the bytes
/// up to and including IEND, each length within the format's 2^31 - 1. Bytes after IEND are ignored.
bool pngChunksLieWhole(const uint8_t* data, size_t size);

}  // namespace engine
