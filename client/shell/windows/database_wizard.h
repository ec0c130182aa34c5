// The first-run window that gives an in-process server library its database: welcome, where the
// database server is, and its catalogue and login.
#pragma once

#include <QDialog>

#include "client/shell/session/database_setup.h"
#include "client/shell/windows/dialog_prompts.h"

class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace vex::client {

class DatabaseWizard : public QDialog {
  Q_OBJECT
 public:
  explicit DatabaseWizard(ServerAccess& access, QWidget* parent = nullptr);

  // Each value is its page's index in pages_, so it follows the order in which the constructor
  // adds the pages.
  enum Page { kIntro, kLocation, kUser };
  void ShowPage(Page page);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  QWidget* NewIntroPage();
  QWidget* NewLocationPage();
  QWidget* NewUserPage();
  void Retranslate();
  void LocationNext();
  void Ok();

  // Held by reference, so the ServerAccess must outlive the wizard; its settings give the stored
  // fields and the network server address.
  ServerAccess& access_;
  QStackedWidget* pages_;
  // Welcome page
  QLabel* intro_heading_;
  QLabel* intro_text_;
  QPushButton* have_server_;
  QPushButton* get_engine_;
  // Location page
  QLabel* location_heading_;
  QLabel* location_text_;
  QGroupBox* location_group_;
  QRadioButton* local_;
  QRadioButton* network_;
  QLabel* instance_caption_;
  QLineEdit* instance_;
  QLabel* instance_hint_;
  QPushButton* location_back_;
  QPushButton* location_next_;
  QPushButton* location_cancel_;
  // User page
  QLabel* user_heading_;
  QLabel* user_text_;
  QGroupBox* settings_group_;
  // The settings group's form, whose four rows Retranslate captions by index.
  QFormLayout* form_;
  QLineEdit* server_;
  QLineEdit* catalog_;
  QLineEdit* user_;
  QLineEdit* password_;
  QLabel* warning_;
  QPushButton* user_back_;
  QPushButton* ok_;
  QPushButton* user_cancel_;
  // Sits below the pages, not on one of them.
  QPushButton* help_;
  QStatusBar* status_;
  // Declared after status_ because it is constructed with it: members are initialized in
  // declaration order.
  DialogPrompts prompts_;
};

}  // namespace vex::client
