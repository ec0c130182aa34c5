/*
 * Runs one ping sweep block on its own thread and reports each answering address to the ping pool
 * as dotted text. The pool forwards that to ScanThread::HostReachable.
 */
#include "client/inventory/scan/ping_thread.h"

#include "client/inventory/scan/scan_pools.h"
#include "vex/lib/dotted_ip.h"

namespace vex {

PingThread::PingThread(PingHelper& pool, std::vector<sysinfo::Ipv4Address> addresses)
    : VexServerThread(pool, nullptr), pool_(pool), addresses_(std::move(addresses)) {}

void PingThread::Start(PingHelper& pool, std::vector<sysinfo::Ipv4Address> addresses) {
  auto* thread = new PingThread(pool, std::move(addresses));
  // Added to the pool before it runs, so the pool's busy count and free slots include it from the
  // start.
  pool.AddThread(*thread);
  thread->VexServerThread::Start(Lifetime::FreesItself);
}

void PingThread::Run() {
  try {
    for (const sysinfo::Ipv4Address& address :
         sysinfo::PingAll(addresses_, sysinfo::kPingTimeout, [this] { return Terminated(); }))
      pool_.HostReachable(lib::IPToStr(static_cast<std::int32_t>(sysinfo::Ipv4Value(address))));
  } catch (...) {
    // A failed ping only means that no host of the block was found.
  }
}

}  // namespace vex
