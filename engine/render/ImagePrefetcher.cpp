/*
 * Decodes requested PNG files on one worker thread and keeps the pixels until they are taken.
 * prefetch() replaces the queue, run() moves files from it into the store, and take() hands a
 * picture over once. The queue, store, byte count and name of the file being decoded share one
 * mutex, which the worker releases during file access and decoding. One condition variable signals
 * both new work to the worker and finished work to waiting callers.
 */
#include "engine/render/ImagePrefetcher.h"

#include <algorithm>
#include <fstream>
#include <set>

#include "engine/render/ImageHeader.h"
#include "engine/render/png/PngReader.h"

namespace engine {

namespace {
/// The bytes a PNG file's pixels take, from its header; nothing for another format or a picture
/// beyond the size limit (both are left to be decoded, or refused, when asked for).
std::optional<size_t> pngPixelBytes(const std::string& path) {
    uint8_t head[64];
    std::ifstream file(path, std::ios::binary);
    file.read(reinterpret_cast<char*>(head), sizeof head);
    // A file shorter than the buffer is fine: only the bytes actually read are examined.
    size_t got = static_cast<size_t>(file.gcount());
    if (!isPng(head, got)) return std::nullopt;
    auto size = readImageDimensions(head, got);
    if (!size || size->width > Image::kMaxSide || size->height > Image::kMaxSide) return std::nullopt;
    return static_cast<size_t>(size->width) * size->height * 4;
}
}  // namespace

ImagePrefetcher& ImagePrefetcher::instance() {
    static ImagePrefetcher prefetcher;
    return prefetcher;
}

ImagePrefetcher::~ImagePrefetcher() {
    stopWorker();
}

void ImagePrefetcher::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    if (!enabled) {
        // The worker is joined before the store is cleared, so it cannot add a picture afterwards.
        stopWorker();
        clear();
        enabled_ = false;
        return;
    }
    enabled_ = true;
    // Must be reset before the thread starts, or run() would leave at once after an earlier stop.
    stopping_ = false;
    worker_ = std::thread([this] { run(); });
}

void ImagePrefetcher::stopWorker() {
    {
        // Setting the flag under the mutex keeps the worker from missing it between its check and
        // its wait. The lock is released before the join, because the worker needs it to finish.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void ImagePrefetcher::setBudget(size_t bytes) {
    std::lock_guard lock(mutex_);
    // Takes effect at the worker's next check; pictures already stored are not dropped.
    budget_ = bytes;
}

std::optional<ImagePrefetcher::Stamp> ImagePrefetcher::stampOf(const std::string& path) {
    std::error_code error;
    Stamp stamp;
    stamp.written = std::filesystem::last_write_time(path, error);
    if (error) return std::nullopt;
    stamp.size = std::filesystem::file_size(path, error);
    if (error) return std::nullopt;
    return stamp;
}

bool ImagePrefetcher::wanted(const std::string& path) const {
    return std::find(wanted_.begin(), wanted_.end(), path) != wanted_.end();
}

void ImagePrefetcher::prefetch(const std::vector<std::string>& fullPaths) {
    if (!enabled_) return;
    {
        std::lock_guard lock(mutex_);
        wanted_ = fullPaths;
        std::set<std::string> keep(fullPaths.begin(), fullPaths.end());
        for (auto it = stored_.begin(); it != stored_.end();) {
            if (keep.count(it->first)) {
                ++it;
                continue;
            }
            // An entry for a file that did not decode has no image and was never counted.
            if (it->second.image) storedBytes_ -= it->second.image->pixels.size();
            it = stored_.erase(it);
        }
        queue_.clear();
        std::set<std::string> queued;
        // Skips files already stored or being decoded, and queues a path listed twice only once.
        for (const std::string& path : fullPaths)
            if (!stored_.count(path) && path != decoding_ && queued.insert(path).second)
                queue_.push_back(path);
    }
    changed_.notify_all();
}

void ImagePrefetcher::run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (queue_.empty()) {
            changed_.wait(lock);
            continue;
        }
        std::string path = queue_.front();
        queue_.pop_front();
        if (stored_.count(path)) continue;
        // Set before unlocking, so that take() for this file waits instead of decoding it a second
        // time.
        decoding_ = path;
        lock.unlock();
        std::optional<Image> image;
        std::optional<Stamp> before = stampOf(path), after;
        auto size = pngPixelBytes(path);  // not a PNG: decoded at once when asked for
        lock.lock();
        size_t bytes = size.value_or(0);
        // The header gives the cost before decoding. A 2048 x 1792 picture takes 14 MiB, so 11 fit
        // the default 160 MiB and a twelfth would need 168. While the lock is released the stored
        // total can only shrink, as bytes are added nowhere else.
        bool fits = size && storedBytes_ + bytes <= budget_;
        if (size && !fits) queue_.clear();  // over the budget: the rest is decoded when asked for
        if (fits) {
            lock.unlock();
            image = readPng(path);
            after = stampOf(path);
            lock.lock();
            // A file written while it was read, or no longer wanted, is not kept.
            if (!stopping_ && wanted(path) && before && after && *before == *after) {
                // The bytes are counted before the image is moved away. A failed decode is stored
                // too, without an image, so the worker does not repeat it while the entry stays.
                if (image) storedBytes_ += image->pixels.size();
                stored_[path] = Stored{std::move(image), *after};
            }
        }
        // Cleared under the same lock as the storing, so a waiting take() wakes to find the
        // finished entry.
        decoding_.clear();
        changed_.notify_all();
    }
}

std::optional<Image> ImagePrefetcher::take(const std::string& fullPath) {
    if (!enabled_) return std::nullopt;
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return decoding_ != fullPath; });
    auto it = stored_.find(fullPath);
    if (it == stored_.end()) {
        // Asked for now: decoded at once by the caller, so the worker need not.
        queue_.erase(std::remove(queue_.begin(), queue_.end(), fullPath), queue_.end());
        return std::nullopt;
    }
    // The entry leaves the store before its stamp is checked, so a picture outdated by a file
    // change is discarded.
    Stored stored = std::move(it->second);
    stored_.erase(it);
    if (stored.image) storedBytes_ -= stored.image->pixels.size();
    std::optional<Stamp> now = stampOf(fullPath);
    if (!now || !(*now == stored.stamp)) return std::nullopt;
    return std::move(stored.image);
}

void ImagePrefetcher::clear() {
    std::lock_guard lock(mutex_);
    queue_.clear();
    // With the wanted list empty, a picture being decoded right now is thrown away when it
    // finishes.
    wanted_.clear();
    stored_.clear();
    storedBytes_ = 0;
}

void ImagePrefetcher::waitUntilIdle() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !enabled_ || stopping_ || (queue_.empty() && decoding_.empty()); });
}

size_t ImagePrefetcher::getStoredBytes() const {
    std::lock_guard lock(mutex_);
    return storedBytes_;
}

size_t ImagePrefetcher::getStoredCount() const {
    std::lock_guard lock(mutex_);
    return stored_.size();
}

}  // namespace engine
