#pragma once
// The originals and copies of one Instantiate, so that a copied component can point its handles
// at the copies of objects inside the copied hierarchy.

#include <unordered_map>

#include "engine/core/ref.h"

namespace bw {

class CloneMap {
 public:
  void Add(const Object* original, Object* copy) { copies_[original] = copy; }
  Object* CopyOf(const Object* original) const {
    auto it = copies_.find(original);
    return it == copies_.end() ? nullptr : it->second;
  }
  // The copy when the target was part of the copied hierarchy, else the handle as it was.
  template <class T>
  Ref<T> Remap(const Ref<T>& ref) const {
    if (Object* copy = CopyOf(ref.get())) return Ref<T>(static_cast<T*>(copy));
    return ref;
  }

 private:
  std::unordered_map<const Object*, Object*> copies_;
};

}  // namespace bw
