/*
 * A scripted transport for tests: rows per WMI class, errors per query, queued connection
 * failures, a registry failure and a registry tree. The transport and every session it opens share
 * one Script through shared_ptr, so rows and failures scripted after Open still reach sessions
 * that are already open. A session also keeps the Script alive after the transport is gone.
 */
#include "vex/sysinfo/fake_transport.h"

#include <deque>
#include <map>
#include <optional>

#include "text_util.h"
#include "vex/sysinfo/wmi_error.h"

namespace vex::sysinfo {

struct FakeTransport::Script {
  // Rows are stored per class name under LessIgnoreCase ordering and looked up with the name
  // WmiClass gives for the query.
  std::map<std::string, ValueRows, LessIgnoreCase> rowsByClass;
  std::map<AuditQuery, std::int32_t> queryErrors;
  std::deque<std::int32_t> connectErrors;
  std::optional<std::int32_t> registryError;
  RegistryTree registry;
};

namespace {

class FakeSession : public AuditSession {
public:
  explicit FakeSession(std::shared_ptr<FakeTransport::Script> script) : script_(std::move(script)) {}

  ValueRows Query(const QueryRequest& request) override;
  std::vector<std::string> Subkeys(std::string_view keyPath) override;
  ValueRow Values(std::string_view keyPath) override;

private:
  void CheckRegistry(std::string_view keyPath) const;
  std::shared_ptr<FakeTransport::Script> script_;
};

}  // namespace

ValueRows FakeSession::Query(const QueryRequest& request) {
  const std::string_view className = WmiClass(request.query);
  // A scripted error for the query wins over any rows and stays in force for every later query of
  // that kind.
  if (const auto error = script_->queryErrors.find(request.query); error != script_->queryErrors.end())
    throw WmiError(error->second, "query of " + std::string(className));
  ValueRows answer;
  // A class with no rows answers an empty list. Stored rows are copied in the order AddRow added
  // them, minus those Selects rejects.
  if (const auto rows = script_->rowsByClass.find(className); rows != script_->rowsByClass.end())
    for (const ValueRow& row : rows->second)
      if (Selects(request, row)) answer.push_back(row);
  return answer;
}

void FakeSession::CheckRegistry(std::string_view keyPath) const {
  // Once FailRegistry has run, every Subkeys and Values call of every session throws, before the
  // tree is read.
  if (script_->registryError) throw WmiError(*script_->registryError, "registry key " + std::string(keyPath));
}

std::vector<std::string> FakeSession::Subkeys(std::string_view keyPath) {
  CheckRegistry(keyPath);
  return script_->registry.Subkeys(keyPath);
}

ValueRow FakeSession::Values(std::string_view keyPath) {
  CheckRegistry(keyPath);
  return script_->registry.Values(keyPath);
}

FakeTransport::FakeTransport() : script_(std::make_shared<Script>()) {}
FakeTransport::~FakeTransport() = default;

void FakeTransport::AddRow(std::string_view wmiClassName, ValueRow row) {
  script_->rowsByClass[std::string(wmiClassName)].push_back(std::move(row));
}

// A second code for the same query replaces the first.
void FakeTransport::FailQuery(AuditQuery query, std::int32_t code) { script_->queryErrors[query] = code; }
// Codes queue up, and each Open consumes and throws the oldest one. Two calls make the next two
// Opens fail in order and the third succeed.
void FakeTransport::FailNextConnect(std::int32_t code) { script_->connectErrors.push_back(code); }
void FakeTransport::FailRegistry(std::int32_t code) { script_->registryError = code; }
RegistryTree& FakeTransport::Registry() { return script_->registry; }

// The host is used only for the error text; the credentials and stop token are not used.
std::unique_ptr<AuditSession> FakeTransport::Open(std::string_view host, const Credentials&, std::stop_token) {
  if (!script_->connectErrors.empty()) {
    const std::int32_t code = script_->connectErrors.front();
    script_->connectErrors.pop_front();
    throw WmiError(code, "connecting to " + std::string(host));
  }
  return std::make_unique<FakeSession>(script_);
}

}  // namespace vex::sysinfo
