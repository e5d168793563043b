#pragma once
// Delayed and repeating calls of one scene, on scaled time.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

class Component;

class TimerQueue {
 public:
  // `repeatSeconds` <= 0 calls the action once.
  void Add(const Component* owner, std::string key, double due, float repeatSeconds,
           std::function<void()> action);
  void Cancel(const Component* owner);
  void Cancel(const Component* owner, std::string_view key);
  bool Has(const Component* owner, std::string_view key) const;
  // Calls every action whose time has come, a repeating one as many times as it is owed.
  void Run(double now);

 private:
  struct Timer {
    const Component* owner;
    std::string key;
    double due;
    float repeat;
    std::function<void()> action;
    bool cancelled = false;
  };
  void Purge();

  std::vector<std::unique_ptr<Timer>> timers_;
  int running_ = 0;
};

}  // namespace bw
