/*
 * Keeps one screenshot run's server, client desk, prompts and result check together, logs the
 * administrator on when the desk is first asked for, and turns windows into PNG files in the
 * folder, printing each path.
 */
#include "client/shell/windows/tests/screenshot_session.h"

#include <QApplication>
#include <QPainter>
#include <iostream>

#include "client/shell/session/logon_attempt.h"
#include "server/service/tests/support/test_cluster.h"

namespace vex::client::testing {

ScreenshotSession::ScreenshotSession(const QDir& folder)
    : folder_(folder), client_(server_.Address()), prompts_(nullptr, nullptr), check_(prompts_, nullptr) {}

ScreenshotSession::~ScreenshotSession() = default;

Desk& ScreenshotSession::LoggedOnDesk() {
  // Only the first call logs on; later calls return the same desk.
  if (desk_ == nullptr) {
    if (!LogonAttempt(client_.access, prompts_, DeskhubModules())
             .Run({QString::fromStdString(server_.Address()), kAdmin, kAdminPassword, false}))
      throw std::runtime_error("the sample logon was refused");
    desk_ = std::make_unique<Desk>(client_.access, check_, prompts_);
  }
  return *desk_;
}

std::string ScreenshotSession::Sql(const std::string& sql) { return service::testing::QueryValue(server_.Catalog(), sql); }

void ScreenshotSession::Save(QWidget& window, const QString& name) {
  window.show();
  // Processing events lets the newly shown window lay itself out and paint before the grab.
  QApplication::processEvents();
  Write(window.grab(), name);
  window.hide();
}

void ScreenshotSession::SaveUnder(QWidget& window, QWidget& modal, const QString& name) {
  QApplication::processEvents();
  QPixmap screen = window.grab();
  QPainter painter(&screen);
  // The modal's top-left corner is mapped from its own coordinates to the screen and then into the
  // window's, so its grab lands where it shows.
  painter.drawPixmap(window.mapFromGlobal(modal.mapToGlobal(QPoint(0, 0))), modal.grab());
  painter.end();
  Write(screen, name);
}

void ScreenshotSession::Write(const QPixmap& picture, const QString& name) {
  const QString file = folder_.filePath(name + ".png");
  // A failed write throws, which ends the run.
  if (!picture.save(file)) throw std::runtime_error("cannot write " + file.toStdString());
  std::cout << file.toStdString() << '\n';
}

}  // namespace vex::client::testing
