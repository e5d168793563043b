#pragma once
// The fixed pool of threads that build chunk meshes. Every store shares one pool; it starts with
// the first store that needs it and its threads are joined when the last one lets go of it.

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace bw {

class MeshWorkers {
 public:
  // The process's pool, started on first use. Main thread only.
  static std::shared_ptr<MeshWorkers> Acquire();
  // From hardware_concurrency, leaving a core to the main thread: at least 1, at most 4.
  static int DefaultThreadCount();

  explicit MeshWorkers(int threads);
  MeshWorkers(const MeshWorkers&) = delete;
  MeshWorkers& operator=(const MeshWorkers&) = delete;
  // Jobs not yet started are dropped; running ones finish first.
  ~MeshWorkers();

  void Submit(std::function<void()> job);
  // Returns once every submitted job has finished.
  void WaitIdle();
  int threadCount() const { return static_cast<int>(threads_.size()); }

 private:
  void Run(std::stop_token stop);

  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> jobs_;
  int running_ = 0;
  std::vector<std::jthread> threads_;  // last, so the threads go before what they use
};

}  // namespace bw
