// The first-run window that creates the first administrator of an in-process server.
#pragma once

#include <QDialog>

#include "client/shell/session/admin_setup.h"
#include "client/shell/windows/dialog_prompts.h"

class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vex::client {

class AdminWizard : public QDialog {
  Q_OBJECT
 public:
  explicit AdminWizard(ServerAccess& access, QWidget* parent = nullptr);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  // Sets every visible text from the current translation; runs at construction and on each
  // LanguageChange event.
  void Retranslate();
  void Ok();

  ServerAccess& access_;
  QLabel* heading_;
  QLabel* hint_;
  QLineEdit* user_;
  QLineEdit* password_;
  QLineEdit* confirm_;
  QLineEdit* email_;
  QFormLayout* form_;
  QPushButton* ok_;
  QPushButton* cancel_;
  QPushButton* help_;
  QStatusBar* status_;
  DialogPrompts prompts_;
  // Declared after prompts_ because it is constructed from it; moving it above prompts_ would hand
  // it an unconstructed object.
  ResultCheck check_;
};

}  // namespace vex::client
