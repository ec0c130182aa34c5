// The record window of one alert: what the audit found (the item, its old and new value), advice
// chosen by the alert's type, the reminder, and the handling commands (add the item, remove it,
// ignore or exclude such alerts, update the inventory, smart update), each one service call
// after which the alert is gone and the lists that show it are read again.
#pragma once

#include "client/inventory/machines/row_binder.h"
#include "client/shell/lists/desk.h"
#include "client/shell/windows/captions.h"
#include "client/shell/windows/record_window.h"

class QCheckBox;
class QFormLayout;
class QGroupBox;
class QLabel;

namespace vex::client {

class AlertWindow : public RecordWindow {
  Q_OBJECT
 public:
  explicit AlertWindow(Desk& desk);

  static AlertWindow* Open(Desk& desk, std::int32_t id);

  QAction* Command(const char* name) const;
  // Handles the alert on the server; the window closes after a handling the server took,
  // dropping what was changed here (the alert is gone).
  void Handle(contract::TAlertAction action);

 protected:
  QString Caption() const override;
  data::Fields NewItemFields() const override { return {}; }
  void ShowItem() override;
  bool CanSave() override;
  QString ItemReport() const override;
  QString HelpTopic() const override { return "Viewingandhandlingalerts"; }
  void Retranslate() override;

 private:
  int AlertType() const;
  QString ItemType() const;
  QString Advice() const;
  void ShowReminderDate();
  // When the alert was raised, and the old and new values as the machine window shows their field.
  void ShowValues();

  Desk& desk_;
  RecordRow row_;
  RowBinder binder_;
  Captions captions_{"Machines"};
  QLabel* item_;
  QLabel* discovered_;
  QGroupBox* values_;
  QLabel* old_value_;
  QLabel* new_value_;
  QLabel* hint_;
  QCheckBox* reminder_;
  QFormLayout* notification_;
  DateBox* remind_me_;
  bool reminder_asked_ = false;  // the user ticked Reminder in this window
};

}  // namespace vex::client
