#pragma once
// The components of one type that are in play, in no particular order, with constant-time
// adding and removing: what a scene system keeps from the enable and disable notices.

#include <unordered_map>
#include <vector>

namespace bw {

template <class T>
class ComponentSet {
 public:
  const std::vector<T*>& items() const { return items_; }
  void Add(T* c) {
    if (!c || at_.contains(c)) return;
    at_[c] = items_.size();
    items_.push_back(c);
  }
  void Remove(T* c) {
    auto it = at_.find(c);
    if (it == at_.end()) return;
    // The last one takes the leaver's place.
    const size_t i = it->second;
    at_.erase(it);
    if (i + 1 != items_.size()) {
      items_[i] = items_.back();
      at_[items_[i]] = i;
    }
    items_.pop_back();
  }

 private:
  std::vector<T*> items_;
  std::unordered_map<T*, size_t> at_;
};

}  // namespace bw
