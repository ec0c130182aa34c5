/*
 * Tracks a pool's running server threads under one lock: threads are added when started and erased
 * when they report finishing, so the count of registered threads decides busy and may-start.
 */
#include "client/inventory/scan/thread_manager.h"

#include <algorithm>

#include "client/shell/threads/vex_server_thread.h"

namespace vex {

// A limit of zero or below becomes 1.
VexThreadManager::VexThreadManager(int limit) : limit_(std::max(1, limit)) {}

VexThreadManager::~VexThreadManager() { TerminateAll(); }

void VexThreadManager::AddThread(VexServerThread& thread) {
  std::lock_guard guard(lock_);
  threads_.push_back(&thread);
  all_terminated_ = false;
}

void VexThreadManager::ThreadFinished(VexServerThread& thread) {
  std::lock_guard guard(lock_);
  std::erase(threads_, &thread);
}

void VexThreadManager::TerminateAll() {
  std::lock_guard guard(lock_);
  // AddThread clears the flag, so only threads added since the last call are terminated again.
  if (all_terminated_) return;
  for (VexServerThread* thread : threads_) thread->Terminate();
  all_terminated_ = true;
}

bool VexThreadManager::IsBusy() const { return Running() > 0; }

bool VexThreadManager::CanStart() const { return Running() < limit_; }

int VexThreadManager::Running() const {
  std::lock_guard guard(lock_);
  return static_cast<int>(threads_.size());
}

}  // namespace vex
