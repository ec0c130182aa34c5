// The main thread's way to the server for the whole run: the server string of the session, the
// channel it chooses, the one cached proxy, and the logged-on user, whose session token is read
// from the settings on every use (another client process of the same user may have logged on).
//
// Every call through Service() keeps the windows painting while it waits (ResponsiveChannel) and
// is bounded by the settings "Server Connect Timeout" and "Server Transfer Timeout"
// (milliseconds), which the worker threads' channels take too.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "client/shell/session/client_settings.h"
#include "client/shell/session/responsive_channel.h"
#include "platform/rpc/binary_message.h"
#include "platform/rpc/http_channel.h"
#include "vexlib/service.h"
#include "vexlib/types.h"

namespace vex::client {

class ServerAccess {
 public:
  // `program_folder` (with a trailing "/") is where a server library named by the server
  // string lies.
  ServerAccess(ClientSettings& settings, std::string program_folder, std::string server);

  // The server string of a run: the first command-line argument when there is one, else the
  // stored "Server URL".
  static std::string StartServer(const QStringList& arguments, const ClientSettings& settings);

  ClientSettings& Settings() { return settings_; }
  const std::string& ProgramFolder() const { return program_folder_; }
  const std::string& Server() const { return server_; }

  // The server string for this session; a changed string takes effect at the next proxy.
  void SetServer(std::string server);
  // Keeps the session's server string as "Server URL" for later runs (not when empty).
  void SaveServer();

  // False when the server library runs in this process.
  bool IsRemoteServer() const;

  // The proxy of the main thread. A call raises rpc::ChannelError when the transport fails
  // (UserErrorText tells the user why), the server's exception, or CallAbandoned.
  contract::IVexService& Service();
  void ResetService();
  // Starts `call` now on a worker thread with a proxy of its own (the same server, time-outs and
  // client id); its end is waited for, with the windows painting, through the answer's Wait.
  ChannelWork Start(std::function<void(contract::IVexService&)> call);

  // The time-outs of the server calls, from the settings.
  rpc::HttpTimeouts Timeouts() const;

  // The user of the session (empty before a logon) with the stored session token.
  contract::TUser& CurrentUser();
  void SetCurrentUser(std::unique_ptr<contract::TUser> user);
  std::string Token();

  // A value of the current server (ClientSettings::ServerSettingName).
  QString ServerSetting(const QString& name) const;

  // 1 English, 2 French, 3 German, 4 Spanish.
  int Language() const { return settings_.ReadInteger("language", 1); }

 private:
  ClientSettings& settings_;
  std::string program_folder_;
  std::string server_;
  rpc::BinaryMessage message_;
  std::unique_ptr<ResponsiveChannel> channel_;
  std::unique_ptr<contract::IVexService> service_;
  std::unique_ptr<contract::TUser> user_;
};

}  // namespace vex::client
