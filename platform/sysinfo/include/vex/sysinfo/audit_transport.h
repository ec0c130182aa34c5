// The inventory source of a machine audit: a transport opens a session on one host, and the
// session answers the audit's queries with rows of named values and reads its registry.
#pragma once

#include <memory>
#include <stop_token>
#include <string>
#include <string_view>

#include "vex/sysinfo/audit_query.h"
#include "vex/sysinfo/registry_reader.h"
#include "vex/sysinfo/value_row.h"

namespace vex::sysinfo {

struct Credentials {
  std::string authority;
  std::string userName;
  std::string password;

  bool Empty() const { return authority.empty() && userName.empty() && password.empty(); }
};

// Every operation throws WmiError with the code of a failure.
class AuditSession : public RegistryReader {
public:
  virtual ValueRows Query(const QueryRequest& request) = 0;
};

class AuditTransport {
public:
  virtual ~AuditTransport() = default;
  // A session must not outlive its transport. A stop requested through `stop` ends what the
  // transport waits for (connecting, a reply) at once, failing it with kOperationCancelled.
  virtual std::unique_ptr<AuditSession> Open(std::string_view host, const Credentials& credentials,
                                             std::stop_token stop) = 0;
};

}  // namespace vex::sysinfo
