// What the report module reads of its session and database (the server's service object or the
// client's server-access module), and what the client offers to its report designer.
#pragma once

#include <string>
#include <string_view>

#include "vexlib/service.h"
#include "vexlib/types.h"

namespace vex::data {
class RemoteService;  // the client's remote-service component, bound to its channel
}

namespace vex::lib {

class IVEXReportContext {
public:
  virtual ~IVEXReportContext() = default;
  // The session's user.
  virtual const contract::TUser& GetUser() = 0;
  // The settings "DB Server", "DB Catalog", "DB UserId" and, deciphered, "DB Password".
  virtual std::string GetDBServer() = 0;
  virtual std::string GetDBCatalog() = 0;
  virtual std::string GetDBUserId() = 0;
  virtual std::string GetDBPassword() = 0;
};

class IVEXReportDesignContext {
public:
  virtual ~IVEXReportDesignContext() = default;
  // The client's shared service proxy.
  virtual contract::IVexService& GetService() = 0;
  virtual data::RemoteService& GetRemoteService() = 0;
  // 1 English, 2 French, 3 German, 4 Spanish.
  virtual int GetLanguage() = 0;
  // The client's result-code check: false after an authentication failure or a denied access
  // (with their messages), an exception for an error, else true.
  virtual bool CheckResultCode(contract::TResultCode code) = 0;
  virtual void ShowDesignerHelp() = 0;
  virtual void ShowAbout() = 0;
  // The text of a language id.
  virtual std::string GetText(std::string_view id) = 0;
};

}  // namespace vex::lib
