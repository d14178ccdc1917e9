// Reference-counted objects and the autorelease pool.
// Every scene-graph object, action and cached resource derives from Ref. A new object starts with
// one reference owned by its creator; autorelease() hands that reference to the pool, which drops it
// when the frame ends. Prefer RefPtr (RefPtr.h) over bare retain/release in our own code.
#pragma once

#include <atomic>
#include <vector>

namespace engine {

class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    /// Drops one reference; deletes the object when none is left.
    void release();
    /// Hands the creator's reference to the autorelease pool; returns this.
    Ref* autorelease();
    unsigned referenceCount() const { return refCount_; }

    /// Objects alive right now, for leak checks in tests.
    static long liveObjects() { return live_.load(); }

  protected:
    Ref();

  private:
    unsigned refCount_ = 1;
    static std::atomic<long> live_;
};

/// The pool of the main thread. The director drains it at the end of every frame.
class AutoreleasePool {
  public:
    /// The pool of the run, made on first use; never dropped, only drained.
    static AutoreleasePool& instance();
    void add(Ref* object) { objects_.push_back(object); }
    /// Releases every object handed over since the last drain (also those added while draining).
    void drain();
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

  private:
    std::vector<Ref*> objects_;
};

/// Two-phase creation: allocate, construct, initialise. Returns the autoreleased object, or null
/// (and nothing leaked) when initialisation fails.
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
    T* object = new T();
    if (!object->init(std::forward<Args>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace engine
