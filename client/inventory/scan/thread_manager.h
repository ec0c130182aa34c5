// A bounded pool of worker threads: it counts the started threads that have not finished, tells
// them all to terminate, and says whether another may start. It never frees a thread and never
// touches one again once that thread has reported ThreadFinished.
#pragma once

#include <mutex>
#include <vector>

namespace vex {

class VexServerThread;

class VexThreadManager {
 public:
  explicit VexThreadManager(int limit);  // at least 1
  virtual ~VexThreadManager();           // terminates every running thread
  VexThreadManager(const VexThreadManager&) = delete;
  VexThreadManager& operator=(const VexThreadManager&) = delete;

  // Before the thread starts, so that it can never finish before it was counted.
  void AddThread(VexServerThread& thread);
  // From the thread itself, at the end of its run.
  void ThreadFinished(VexServerThread& thread);
  // Tells every running thread to terminate, once until another thread is added.
  void TerminateAll();

  bool IsBusy() const;
  bool CanStart() const;
  int Limit() const { return limit_; }
  int Running() const;

 private:
  const int limit_;
  // One lock for the count and the list, so that TerminateAll never reaches a finished thread.
  mutable std::mutex lock_;
  std::vector<VexServerThread*> threads_;
  bool all_terminated_ = false;
};

}  // namespace vex
