#pragma once
// The base of everything that lives in a scene (game objects and components): an identity that
// weak handles can watch, and a name to show in logs.

#include <memory>
#include <string_view>

namespace bw {

class Object {
 public:
  Object() : alive_(std::make_shared<bool>(true)) {}
  // A copy is a new object with an identity of its own; handles to the original stay with it.
  Object(const Object&) : Object() {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() { *alive_ = false; }

  // The name the log prints for this object when it is given as a message's context.
  virtual std::string_view DisplayName() const = 0;

  // False from the end of the frame in which the object was destroyed.
  bool IsAlive() const { return *alive_; }
  const std::shared_ptr<bool>& AliveFlag() const { return alive_; }

 protected:
  void MarkDestroyed() { *alive_ = false; }

 private:
  std::shared_ptr<bool> alive_;
};

}  // namespace bw
