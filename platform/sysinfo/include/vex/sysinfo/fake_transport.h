// A scripted audit transport for tests: fixture rows per WMI class, WMI error codes per query,
// on connect or on registry reads, and a registry tree.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "vex/sysinfo/audit_transport.h"
#include "vex/sysinfo/registry_tree.h"

namespace vex::sysinfo {

class FakeTransport : public AuditTransport {
public:
  FakeTransport();
  ~FakeTransport() override;

  // A query answers the rows of its class (WmiClass) that its condition selects, in the order added.
  void AddRow(std::string_view wmiClassName, ValueRow row);
  void FailQuery(AuditQuery query, std::int32_t code);
  // Each call makes one more open fail, in order; opens beyond them succeed.
  void FailNextConnect(std::int32_t code);
  void FailRegistry(std::int32_t code);
  RegistryTree& Registry();

  std::unique_ptr<AuditSession> Open(std::string_view host, const Credentials& credentials,
                                     std::stop_token stop) override;

  // What the fake answers, shared with the sessions it opened.
  struct Script;

private:
  std::shared_ptr<Script> script_;
};

}  // namespace vex::sysinfo
