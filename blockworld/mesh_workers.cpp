/*
 * Runs submitted jobs on a set of threads started by the constructor. Submit queues a job under
 * mutex_ and wakes one thread; Run takes it out, counts it in running_ and executes it with the
 * lock released. WaitIdle sleeps until the queue is empty and that count is zero.
 */
#include "blockworld/mesh_workers.h"

#include <algorithm>

namespace bw {

std::shared_ptr<MeshWorkers> MeshWorkers::Acquire() {
  // Held weakly, so this static never keeps the threads alive by itself.
  static std::weak_ptr<MeshWorkers> shared;
  std::shared_ptr<MeshWorkers> pool = shared.lock();
  if (!pool) {
    pool = std::make_shared<MeshWorkers>(DefaultThreadCount());
    shared = pool;
  }
  return pool;
}

int MeshWorkers::DefaultThreadCount() {
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  // An unknown core count reads as 0, and -1 clamps to 1; 8 cores give 4.
  return std::clamp(cores - 1, 1, 4);
}

MeshWorkers::MeshWorkers(int threads) {
  threads_.reserve(static_cast<size_t>(std::max(threads, 1)));
  for (int i = 0; i < std::max(threads, 1); ++i) {
    threads_.emplace_back([this](std::stop_token stop) { Run(stop); });
  }
}

MeshWorkers::~MeshWorkers() {
  for (auto& t : threads_) t.request_stop();
  for (auto& t : threads_) t.join();
}

void MeshWorkers::Submit(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void MeshWorkers::WaitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return jobs_.empty() && running_ == 0; });
}

void MeshWorkers::Run(std::stop_token stop) {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, stop, [this] { return !jobs_.empty(); });
      if (stop.stop_requested()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
      // Counted under the lock that popped it, so WaitIdle cannot see an idle pool in between.
      ++running_;
    }
    job();
    job = nullptr;  // what the job held goes before anyone hears it is done
    {
      std::lock_guard lock(mutex_);
      --running_;
    }
    idle_.notify_all();
  }
}

}  // namespace bw
