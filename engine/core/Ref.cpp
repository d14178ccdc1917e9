/*
 * Counts references, deletes an object when its last one goes, and defers releases through one
 * lazily made pool. live_ is atomic, but refCount_ is a plain integer, so an object's references
 * must not change on two threads at once.
 */
#include "engine/core/Ref.h"

#include <algorithm>
#include <cassert>
#include <memory>

namespace engine {

std::atomic<long> Ref::live_{0};

Ref::Ref() {
    ++live_;
}

Ref::~Ref() {
    --live_;
}

void Ref::retain() {
    assert(refCount_ > 0);
    ++refCount_;
}

void Ref::release() {
    assert(refCount_ > 0);
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

namespace {
std::unique_ptr<AutoreleasePool>& slot() {
    static std::unique_ptr<AutoreleasePool> instance;
    return instance;
}
}  // namespace

AutoreleasePool& AutoreleasePool::instance() {
    if (!slot()) slot().reset(new AutoreleasePool());
    return *slot();
}

void AutoreleasePool::drain() {
    // Releasing may destroy objects whose destructors autorelease others: keep going until empty.
    while (!objects_.empty()) {
        std::vector<Ref*> batch;
        // The swap leaves objects_ free to grow while the batch is released, without disturbing
        // the loop.
        batch.swap(objects_);
        for (Ref* object : batch) object->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
