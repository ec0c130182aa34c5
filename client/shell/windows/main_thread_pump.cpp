/*
 * The queue's wake posts a queued Drain call to this object, so the queued work runs on this
 * object's thread.
 */
#include "client/shell/windows/main_thread_pump.h"

namespace vex::client {

MainThreadPump::MainThreadPump(QObject* parent) : QObject(parent) {
  queue_.SetWake([this] { QMetaObject::invokeMethod(this, [this] { queue_.Drain(); }, Qt::QueuedConnection); });
}

}  // namespace vex::client
