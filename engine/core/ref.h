#pragma once
// Ref<T>: a weak handle to a game object or component. It tests false once its target has been
// destroyed (at the end of the frame of a Destroy, or at once for DestroyImmediate), so code that
// keeps a collaborator between frames never reads a dead one.

#include <cassert>
#include <concepts>
#include <cstddef>
#include <memory>

#include "engine/core/object.h"

namespace bw {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target), alive_(target ? target->AliveFlag() : nullptr) {}
  Ref(T& target) : Ref(&target) {}
  template <class U>
    requires std::convertible_to<U*, T*>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const { return alive_ && *alive_ ? target_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const {
    assert(get() && "Ref used after its target was destroyed");
    return target_;
  }
  T& operator*() const { return *operator->(); }
  void reset() { *this = Ref(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  T* target_ = nullptr;
  std::shared_ptr<bool> alive_;
};

}  // namespace bw
