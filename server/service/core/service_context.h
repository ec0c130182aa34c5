// The state of one service object for the call it serves: set at activation, dropped at
// deactivation, so nothing of one call reaches the next. Every area reaches it through
// ServiceState (service_state.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "server/dispatch/remote_data_module.h"
#include "server/service/core/service_environment.h"
#include "vex/data/business_processor.h"
#include "vex/data/connection_helper.h"
#include "vexlib/types.h"

namespace vex::service {

// Raised to the caller by an operation that needs the database when the call has none.
class NoDatabaseError : public std::runtime_error {
 public:
  NoDatabaseError();
};

class ServiceContext final : public data::ConnectionOwner {
 public:
  explicit ServiceContext(ServiceEnvironment& environment);

  void Activate(const dispatch::CallContext& call);
  // Hands the call's connection, if it took one, back to the pool; in the unwinding of a failed
  // call too.
  void Deactivate() noexcept;

  ServiceEnvironment& Environment() { return environment_; }
  // The settings.ini the call reads and writes.
  SettingsFile Settings() { return environment_.Settings().Settings(); }
  const dispatch::Caller& Caller() const { return caller_; }
  // The operation the call asked for; empty for the server agent's calls.
  const std::string& Operation() const { return operation_; }
  // In-process, or over HTTP from a loopback address.
  bool IsLocalCaller() const;
  // The calling client's id, the sender of the events the call raises, and the process's event
  // store (null where the call came through neither the dispatcher nor the agent).
  const rpc::ClientId& Client() const { return client_; }
  dispatch::InMemoryEventRepository* Events() const { return events_; }

  // Takes a pooled connection with the settings' login on the call's first asking, so that
  // operations that never touch the database take none; a failure to connect leaves the call
  // without one, unlogged.
  bool IsConnected() override;
  // The call's connection to a catalogue of this server's schema; raises NoDatabaseError when
  // there is none, and CatalogueError (schema_upgrade.h) when the catalogue is not of this
  // schema, which the process's first call that uses it looks at. Its refusals raise the system's
  // own texts; the database's reach EventLog.txt when the call ends by one.
  data::Connection& Db();
  // The same connection whatever schema its catalogue holds: for the steps that look at the
  // catalogue, bring it up or find whether there is one.
  data::Connection& DbOfAnySchema();
  // The catalogue the call connected to, by its server and database; empty before.
  const std::string& CatalogueName() const { return catalogue_name_; }
  data::PooledConnection& HeldConnection() { return connection_; }
  // Hands the call's connection back to the pool outside a transaction, while the call waits on
  // something else; the next Db() takes one again.
  void HandBackConnection();
  data::ConnectionHelper& Helper() { return helper_; }

  // The caller as the last access check found it.
  std::int32_t user_id = -1;
  contract::TSessionType session_type = contract::TSessionType::stWeb;
  contract::TUserAccess access;
  // The last check result, lowered to a refusal by item checks and handlers.
  contract::TResultCode last_result = contract::TResultCode::VEX_RESULT_OK;
  bool LastResultOK() const { return last_result == contract::TResultCode::VEX_RESULT_OK; }

  // The new-id map and last identity of the deltas applied in this call.
  data::ApplyCall& Applied() { return applied_; }

  // The calling user's stored profile, loaded once per call; null without a user.
  const contract::TUser* CurrentUser();

  // The step under way, for the event log when a unit of mail work fails.
  std::string last_action;

  // The allocator's free memory goes back to the system when the call ends: a call that
  // decoded a large client stream would otherwise leave the process that much larger.
  void TrimMemoryAfterCall() { trim_after_call_ = true; }

 private:
  void Reset();

  ServiceEnvironment& environment_;
  data::ConnectionHelper helper_;
  dispatch::Caller caller_;
  std::string operation_;
  rpc::ClientId client_{};
  dispatch::InMemoryEventRepository* events_ = nullptr;
  data::PooledConnection connection_;
  bool connect_tried_ = false;
  std::string catalogue_name_;
  bool catalogue_served_ = false;  // the call's catalogue was found of this server's schema
  data::ApplyCall applied_;
  std::unique_ptr<contract::TUser> current_user_;
  // The database's own text of the call's last refused statement, for the log.
  std::string database_error_;
  data::Connection::ErrorText error_text_;
  bool trim_after_call_ = false;
};

}  // namespace vex::service
