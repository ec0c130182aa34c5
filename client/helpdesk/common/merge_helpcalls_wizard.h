// "Helpcall Merge Wizard": asks for the help call into which the selected calls are merged, out
// of the help call list the main window shows (call id, date opened, subject), and says what the
// merge does with them. OK without a choice explains the merge and keeps the wizard open.
#pragma once

#include <QDialog>
#include <optional>

#include "client/helpdesk/common/lookup_box.h"
#include "client/shell/lists/desk.h"
#include "client/shell/windows/dialog_prompts.h"

class QLabel;
class QPushButton;

namespace vex::client {

class MergeHelpcallsWizard : public QDialog {
  Q_OBJECT

 public:
  explicit MergeHelpcallsWizard(Desk& desk, QWidget* parent = nullptr);

  LookupBox* Helpcalls() const { return box_; }
  std::optional<std::int32_t> ChosenHelpcall() const;

 private:
  void Ok();

  Desk& desk_;
  DialogPrompts prompts_;
  QLabel* caption_;
  LookupBox* box_;
  QLabel* outcome_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

}  // namespace vex::client
