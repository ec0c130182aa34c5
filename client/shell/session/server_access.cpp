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

contract::IVexService& ServerAccess::Service() {
  if (!service_) {
    channel_ = OpenServerChannel(program_folder_, server_);
    service_ = contract::CoVexService::Create(message_, *channel_);
  }
  return *service_;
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
