#include "client/shell/windows/main_thread_pump.h"

namespace vex::client {

MainThreadPump::MainThreadPump(QObject* parent) : QObject(parent) {
  connect(&timer_, &QTimer::timeout, this, [this] { queue_.Drain(); });
  timer_.start(10);
}

}  // namespace vex::client
