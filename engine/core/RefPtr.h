// RefPtr: an owning handle to a Ref-counted object (retains on copy, releases on destruction).
#pragma once

#include <utility>

#include "engine/core/Ref.h"

namespace engine {

template <class T>
class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    /// Retains the object: use for objects someone else also owns (autoreleased ones included).
    RefPtr(T* object) : ptr_(object) {
        if (ptr_) ptr_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.ptr_) {}
    RefPtr(RefPtr&& o) noexcept : ptr_(std::exchange(o.ptr_, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& o) : RefPtr(static_cast<T*>(o.get())) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(ptr_, o.ptr_);
        return *this;
    }
    /// Takes over the creator's reference without retaining (for `new` objects not autoreleased).
    static RefPtr adopt(T* object) {
        RefPtr p;
        p.ptr_ = object;
        return p;
    }
    void reset() {
        if (ptr_) std::exchange(ptr_, nullptr)->release();
    }
    T* get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    T& operator*() const { return *ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }
    bool operator==(const RefPtr& o) const { return ptr_ == o.ptr_; }
    bool operator==(const T* o) const { return ptr_ == o; }

  private:
    T* ptr_ = nullptr;
};

}  // namespace engine
