// The group record window: a group's name, renamed and saved through the generic data
// operations.
#pragma once

#include "client/shell/windows/record_window.h"

class QLabel;
class QLineEdit;

namespace vex::client {

class GroupWindow : public RecordWindow {
  Q_OBJECT
 public:
  GroupWindow(ServerAccess& access, const ResultCheck& check);

  static GroupWindow* Open(ServerAccess& access, const ResultCheck& check, std::int32_t id);

 protected:
  QString Caption() const override;
  data::Fields NewItemFields() const override;
  void ShowItem() override;
  QString ItemReport() const override;
  QString HelpTopic() const override { return "Groupdetails"; }
  void Retranslate() override;

 private:
  QLabel* name_caption_;
  QLineEdit* name_;
};

}  // namespace vex::client
