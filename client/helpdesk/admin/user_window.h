// The user window: a user's contact details, his module rights and his groups, saved together;
// deleting the user and resetting his password. Users are made by the User Wizard, which Save and
// New starts.
#pragma once

#include <map>

#include "client/shell/windows/captions.h"
#include "client/helpdesk/admin/user_rights.h"
#include "client/shell/lists/desk.h"
#include "client/shell/windows/record_window.h"

class QCheckBox;
class QListWidget;

namespace vex::client {

class FieldEditors;
class NavigatedPages;

class UserWindow : public RecordWindow {
  Q_OBJECT
 public:
  explicit UserWindow(Desk& desk);

  // The user's window, or his open one brought forward (null then).
  static UserWindow* Open(Desk& desk, std::int32_t id);

  bool HasChanges() const override;
  NavigatedPages* Pages() const { return pages_; }

 protected:
  QString Caption() const override;
  data::Fields NewItemFields() const override { return {}; }
  void ShowItem() override;
  bool SaveItem() override;
  void OpenNewItem() override;
  QString ItemReport() const override;
  QString HelpTopic() const override { return "UserDetails"; }
  void Retranslate() override;
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* DetailsPage();
  QWidget* RightsPage();
  void ShowRights();
  void DeleteUser();
  void ListsChanged(bool groups);
  void ResetPassword();

  Desk& desk_;
  UserRights rights_;
  Captions captions_{"Admin"};
  FieldEditors* details_;
  NavigatedPages* pages_;
  std::map<contract::TModuleCode, QCheckBox*> modules_;
  QListWidget* groups_;
  QAction* reset_password_;
  bool showing_rights_ = false;
};

}  // namespace vex::client
