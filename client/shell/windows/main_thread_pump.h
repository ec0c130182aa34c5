// The Qt side of the worker threads' main-thread calls: the event loop runs what they queue, so a
// worker that waits for its call is served while windows are open (and while a window waits for
// the thread at shutdown, since the thread's end drains the queue itself).
#pragma once

#include <QObject>
#include <QTimer>

#include "client/shell/threads/main_thread_queue.h"

namespace vex::client {

class MainThreadPump : public QObject {
  Q_OBJECT
 public:
  explicit MainThreadPump(QObject* parent = nullptr);
  MainThreadQueue& Queue() { return queue_; }

 private:
  MainThreadQueue queue_;
  QTimer timer_;
};

}  // namespace vex::client
