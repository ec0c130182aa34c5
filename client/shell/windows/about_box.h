// The About box: the client's version, and the server's when it is reached over HTTP.
#pragma once

#include <QDialog>

#include "client/shell/session/server_access.h"

namespace vex::client {

class AboutBox : public QDialog {
  Q_OBJECT
 public:
  // Asks the server for its version (over HTTP only); a failing call raises before the box opens.
  explicit AboutBox(ServerAccess& access, QWidget* parent = nullptr);
};

// Shows the box modally.
void ShowAbout(ServerAccess& access, QWidget* parent = nullptr);

}  // namespace vex::client
