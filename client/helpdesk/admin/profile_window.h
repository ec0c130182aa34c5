// The profile window: the logged-on user's own contact details, signature and SMS address on the
// server, and the client's local options beside them, which are written only once the server
// took the record.
#pragma once

#include "client/helpdesk/admin/captions.h"
#include "client/helpdesk/admin/local_options.h"
#include "client/shell/lists/desk.h"
#include "client/shell/windows/record_window.h"

class QCheckBox;
class QLineEdit;
class QSpinBox;

namespace vex::client {

class FieldEditors;
class NavigatedPages;

class ProfileWindow : public RecordWindow {
  Q_OBJECT
 public:
  explicit ProfileWindow(Desk& desk);

  // The user's profile, or his open profile window brought forward (null then).
  static ProfileWindow* Open(Desk& desk);

  bool HasChanges() const override;
  NavigatedPages* Pages() const { return pages_; }

 protected:
  QString Caption() const override;
  data::Fields NewItemFields() const override { return {}; }
  void ShowItem() override;
  bool SaveItem() override;
  QString ItemReport() const override;
  QString HelpTopic() const override { return "ModifyingyourProfile"; }
  void Retranslate() override;
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* ProfilePage();
  QWidget* CustomizePage();
  LocalOptions ShownOptions() const;
  void ChangePassword();

  Desk& desk_;
  Captions captions_;
  FieldEditors* details_;
  FieldEditors* options_;
  NavigatedPages* pages_;
  QAction* reset_password_;
  QCheckBox* save_grids_;
  QCheckBox* poll_server_;
  QSpinBox* poll_interval_;
  QLineEdit* alert_sound_;
  QCheckBox* old_style_dialogs_;
};

}  // namespace vex::client
