#include "server/service/core/service_context.h"

#include <malloc.h>

#include <exception>

#include "server/service/core/database_error_text.h"
#include "server/service/core/network_address.h"
#include "server/service/core/schema_upgrade.h"
#include "server/service/core/user_loading.h"
#include "vex/lib/text.h"

namespace vex::service {
namespace {

// The database is created empty; the first server-status check runs the migrations on it,
// so a new database and an old one reach the current schema the same way.
std::optional<std::string> NoCreateScript(std::string_view name) {
  if (name == data::kCreateScriptName) return std::string();
  return std::nullopt;
}

}  // namespace

NoDatabaseError::NoDatabaseError()
    : std::runtime_error(
          "The server has no database connection: its database settings are missing or the "
          "database cannot be reached") {}

ServiceContext::ServiceContext(ServiceEnvironment& environment)
    : environment_(environment),
      helper_(*this, environment.Pool(), NoCreateScript,
              [&environment](const std::string& entry) { environment.Settings().LogEvent(entry); }),
      error_text_([this](const std::string& message, const std::string& sql_state) {
        database_error_ = message;
        return DatabaseErrorText(message, sql_state);
      }) {
  Reset();
}

void ServiceContext::Reset() {
  user_id = -1;
  session_type = contract::TSessionType::stWeb;
  access.Clear();
  last_result = contract::TResultCode::VEX_RESULT_OK;
  applied_ = {};
  applied_.owner = this;  // the handlers reach the call through it
  current_user_.reset();
  database_error_.clear();
  connect_tried_ = false;
  catalogue_served_ = false;
  last_action.clear();
  events_ = nullptr;
}

void ServiceContext::Activate(const dispatch::CallContext& call) {
  Reset();
  caller_ = call.caller;
  operation_ = call.message_name;
  client_ = call.client;
  events_ = call.events;
}

bool ServiceContext::IsConnected() {
  if (!connection_ && !connect_tried_) {
    connect_tried_ = true;
    try {
      const data::DatabaseLogin login = environment_.Settings().DatabaseLogin();
      catalogue_name_ = login.server + '\n' + login.catalog;
      helper_.TryConnect(connection_, login, false);
    } catch (const std::exception&) {
      // Unreadable settings count as an unreachable database: ServerStatus says so.
      connection_.Release();
    }
  }
  return static_cast<bool>(connection_);
}

void ServiceContext::Deactivate() noexcept {
  current_user_.reset();
  if (std::uncaught_exceptions() > 0 && !database_error_.empty()) {
    try {
      // A caller can repeat what the database refuses at will: the lines are counted by address.
      // The database's words may quote the caller's line breaks, or be libpq's lines.
      environment_.Settings().LogRepeated("database errors", caller_.remote_address,
                                          {"Database error: " + lib::OneLine(database_error_)});
    } catch (...) {  // the call's own error still reaches the caller
    }
  }
  if (connection_) connection_->SetErrorText({});
  connection_.Release();
  if (trim_after_call_) {
    trim_after_call_ = false;
    malloc_trim(0);
  }
}

void ServiceContext::HandBackConnection() {
  if (connection_) connection_->SetErrorText({});
  connection_.Release();
  connect_tried_ = false;
}

bool ServiceContext::IsLocalCaller() const {
  if (caller_.transport == dispatch::Transport::InProcess) return true;
  const std::optional<NetworkAddress> address = ParseNetworkAddress(caller_.remote_address);
  return address && IsLoopback(*address);
}

data::Connection& ServiceContext::Db() {
  data::Connection& db = DbOfAnySchema();
  if (!catalogue_served_) {
    RequireCurrentCatalogue(*this);
    catalogue_served_ = true;
  }
  return db;
}

data::Connection& ServiceContext::DbOfAnySchema() {
  if (!IsConnected()) throw NoDatabaseError();
  connection_->SetErrorText(error_text_);
  return *connection_;
}

const contract::TUser* ServiceContext::CurrentUser() {
  if (user_id <= 0) return nullptr;
  if (!current_user_) current_user_ = LoadUser(Db(), user_id);
  return current_user_.get();
}

}  // namespace vex::service
