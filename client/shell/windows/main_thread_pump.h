// The Qt side of the worker threads' main-thread calls: a queued call wakes the event loop, which
// runs it at once, so a worker that waits for its call is served while windows are open without
// the loop polling (and while a window waits for the thread at shutdown, since the thread's end
// drains the queue itself).
#pragma once

#include <QObject>

#include "client/shell/threads/main_thread_queue.h"

namespace vex::client {

class MainThreadPump : public QObject {
  Q_OBJECT
 public:
  explicit MainThreadPump(QObject* parent = nullptr);
  MainThreadQueue& Queue() { return queue_; }

 private:
  MainThreadQueue queue_;  // closed before the object goes, so no wake comes after
};

}  // namespace vex::client
