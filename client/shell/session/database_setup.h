// The database set-up wizard's rules: the fields it starts with, the address of a local server,
// and handing the choice to the server, whose accepted settings the client keeps a copy of.
#pragma once

#include <QString>

#include "client/shell/session/prompts.h"
#include "client/shell/session/server_access.h"

namespace vex::client {

struct DatabaseFields {
  QString server;
  QString catalog;
  QString user;
  QString password;
};

// The stored "DB Server", "DB Catalog", "DB UserId" and "DB Password", or the wizard's defaults.
DatabaseFields StoredDatabaseFields(const ClientSettings& settings);

// "(local)" (the PostgreSQL server of this machine), with "\" and the trimmed instance (the port
// of one of its clusters) when there is one.
QString LocalServerAddress(const QString& instance);

// Asks the server to use (or create) the database; true when it accepted and stored the settings,
// which the client then keeps too. A refusal or a failure is told and nothing is stored (but the
// assistant's "Don't ask me again").
bool ApplyDatabaseSettings(ServerAccess& access, Prompts& prompts, const DatabaseFields& fields);

// The page on database connection problems.
QString DatabaseHelpPage();

}  // namespace vex::client
