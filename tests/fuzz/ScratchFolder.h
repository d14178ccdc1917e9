// A folder for the harnesses whose reader takes a path: each input is written to a file there
// before the reader runs. It lies on the memory file system when there is one, so the disk does
// not slow the fuzzer, and is removed when the process ends normally.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz {

class ScratchFolder {
  public:
    static ScratchFolder& instance() {
        static ScratchFolder folder;
        return folder;
    }

    const std::string& path() const { return path_; }

    /// Writes `data` to `name` inside the folder and returns the file's path.
    std::string write(const std::string& name, const uint8_t* data, size_t size) const {
        std::string file = path_ + "/" + name;
        FILE* out = std::fopen(file.c_str(), "wb");
        if (!out || (size > 0 && std::fwrite(data, 1, size, out) != size)) std::abort();
        std::fclose(out);
        return file;
    }

  private:
    ScratchFolder() {
        std::error_code ec;
        std::string base = std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : "";
        if (base.empty()) base = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp";
        std::string pattern = base + "/astrelle-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }

    std::string path_;
};

}  // namespace fuzz
