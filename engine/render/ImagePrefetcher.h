// ImagePrefetcher: decodes picture files on a worker thread before they are asked for, so that a
// scene that opens later only has to upload them. Whoever knows what comes next asks for a list of
// files; the worker decodes them in that order into memory, up to a byte budget. The texture cache
// takes a decoded picture when it loads that file; a picture still being decoded is waited for, and
// one not started (or not asked for) is decoded at once as before. Either way the pixels are the
// file's, so nothing drawn changes; only when the decoding happens does.
//
// Off until enabled (the host enables it); tests that do not enable it decode everything at once.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

class ImagePrefetcher {
  public:
    static ImagePrefetcher& instance();
    ~ImagePrefetcher();

    /// Starts or stops the worker; stopping drops every decoded picture.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    /// The most bytes of decoded pictures kept waiting (four a pixel).
    void setBudget(size_t bytes);

    /// The files wanted next, most wanted first. Pictures kept or queued for files not in the list are
    /// dropped; the others are queued while the budget lasts.
    void prefetch(const std::vector<std::string>& fullPaths);
    /// The decoded picture of this file, taken out of the store (waiting for it if the worker is on it
    /// now); nothing when it was not asked for, is not decoded yet, did not decode, or the file has
    /// changed since.
    std::optional<Image> take(const std::string& fullPath);
    /// Drops every decoded and queued picture.
    void clear();

    /// Blocks until the worker has nothing queued and decodes nothing (for tests and benchmarks).
    void waitUntilIdle();
    /// Bytes of decoded pictures kept now, and how many pictures.
    size_t getStoredBytes() const;
    size_t getStoredCount() const;

  private:
    ImagePrefetcher() = default;
    struct Stamp {
        std::filesystem::file_time_type written;
        uintmax_t size = 0;
        bool operator==(const Stamp&) const = default;
    };
    struct Stored {
        std::optional<Image> image;  // nothing: the file did not decode
        Stamp stamp;
    };
    static std::optional<Stamp> stampOf(const std::string& path);
    void run();
    void stopWorker();
    bool wanted(const std::string& path) const;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::thread worker_;
    bool enabled_ = false;
    bool stopping_ = false;
    size_t budget_ = 160u << 20;
    size_t storedBytes_ = 0;
    std::vector<std::string> wanted_;  // the last list, in order
    std::deque<std::string> queue_;    // files to decode
    std::string decoding_;             // the file the worker is on, or empty
    std::map<std::string, Stored> stored_;
};

}  // namespace engine
