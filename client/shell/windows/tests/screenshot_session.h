// One run of scripts/screenshots: a private vexserverd with its administrator, a client desk
// logged on to it, and the folder the pictures go to. Each window family adds its scenes as a
// function of the session and builds its windows through the code the program uses, so a
// picture shows what a user sees.
#pragma once

#include <QDir>
#include <QPixmap>
#include <QWidget>
#include <memory>

#include "client/shell/lists/desk.h"
#include "client/shell/windows/dialog_prompts.h"
#include "client/shell/windows/tests/served_client.h"

namespace vex::client::testing {

class ScreenshotSession {
 public:
  explicit ScreenshotSession(const QDir& folder);
  ~ScreenshotSession();

  ServedServer& Server() { return server_; }
  ClientDesk& Client() { return client_; }
  const ResultCheck& Check() const { return check_; }

  // Logs the administrator on (once) and makes the desk that the program makes after a logon.
  Desk& LoggedOnDesk();

  // Runs the statement on the server's catalog: sample rows for a scene.
  std::string Sql(const std::string& sql);

  // Shows the window, lets it paint, writes <name>.png and hides the window again.
  void Save(QWidget& window, const QString& name);
  // Writes <name>.png of the window with the modal box it opened painted over it where it shows,
  // as the screen shows them; both stay shown.
  void SaveUnder(QWidget& window, QWidget& modal, const QString& name);

 private:
  void Write(const QPixmap& picture, const QString& name);

  QDir folder_;
  ServedServer server_;
  ClientDesk client_;
  DialogPrompts prompts_;
  ResultCheck check_;
  std::unique_ptr<Desk> desk_;
};

// The shell's scenes: the logon, the set-up wizards, the boxes, About and the list widgets.
void ShellScreenshots(ScreenshotSession& session);

}  // namespace vex::client::testing
