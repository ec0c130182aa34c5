/*
 * Holds one session's server string, the main thread's cached proxy over a ResponsiveChannel, and
 * the user record. Service() builds the channel and the proxy lazily from the current server and
 * time-outs. SetServer and ResetService drop both, so the next Service() call rebuilds them. Start
 * makes sure the channel exists, then hands each worker a copy of the message setup; the worker
 * builds its own proxy on the channel it is given. CurrentUser rereads the token from the settings
 * on every call.
 */
#include "client/shell/session/server_access.h"

#include <QStringList>

#include "client/shell/threads/server_channel.h"
#include "vexlib/proxy.h"
#include "vexlib/registry.h"

namespace vex::client {

ServerAccess::ServerAccess(ClientSettings& settings, std::string program_folder, std::string server)
    : settings_(settings),
      program_folder_(std::move(program_folder)),
      server_(std::move(server)),
      message_(contract::Registry()) {}

std::string ServerAccess::StartServer(const QStringList& arguments, const ClientSettings& settings) {
  // Index 0 is skipped: {prog, url} yields url, while {prog} alone falls back to the stored
  // setting.
  if (arguments.size() > 1) return arguments.at(1).toStdString();
  return settings.ReadString("Server URL").toStdString();
}

void ServerAccess::SetServer(std::string server) {
  server_ = std::move(server);
  ResetService();
}

void ServerAccess::SaveServer() {
  if (!server_.empty()) settings_.WriteString("Server URL", QString::fromStdString(server_));
}

bool ServerAccess::IsRemoteServer() const { return ServerLibraryFile(program_folder_, server_).empty(); }

rpc::HttpTimeouts ServerAccess::Timeouts() const {
  const rpc::HttpTimeouts defaults;
  auto read = [this](const char* name, std::chrono::milliseconds fallback) {
    const int value = settings_.ReadInteger(name, static_cast<int>(fallback.count()));
    // A zero or negative stored value keeps the default, so 0 and -5 both give the default
    // time-out.
    return value > 0 ? std::chrono::milliseconds(value) : fallback;
  };
  return {read("Server Connect Timeout", defaults.connect), read("Server Transfer Timeout", defaults.transfer)};
}

contract::IVexService& ServerAccess::Service() {
  if (!service_) {
    const rpc::HttpTimeouts timeouts = Timeouts();
    SetServerChannelTimeouts(timeouts);
    channel_ = std::make_unique<ResponsiveChannel>(
        [folder = program_folder_, server = server_, timeouts] { return OpenServerChannel(folder, server, timeouts); });
    service_ = contract::CoVexService::Create(message_, *channel_);
  }
  return *service_;
}

ChannelWork ServerAccess::Start(std::function<void(contract::IVexService&)> call) {
  Service();  // the channels the worker takes one of
  return channel_->Start(
      [message = rpc::BinaryMessage(message_), call = std::move(call)](rpc::Channel& channel) mutable {
        call(*contract::CoVexService::Create(message, channel));
      });
}

void ServerAccess::ResetService() {
  service_.reset();
  channel_.reset();
}

QString ServerAccess::ServerSetting(const QString& name) const {
  return ClientSettings::ServerSettingName(QString::fromStdString(server_), name);
}

contract::TUser& ServerAccess::CurrentUser() {
  if (!user_) user_ = std::make_unique<contract::TUser>();
  user_->AuthenticationCode = settings_.ReadString(ServerSetting("AuthenticationCode")).toStdString();
  return *user_;
}

void ServerAccess::SetCurrentUser(std::unique_ptr<contract::TUser> user) { user_ = std::move(user); }

std::string ServerAccess::Token() { return CurrentUser().AuthenticationCode; }

}  // namespace vex::client
