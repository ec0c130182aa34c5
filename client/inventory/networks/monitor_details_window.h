// The record window of a network monitor's settings: the snapshot folder it watches, how often
// and which machines it audits, on which days and hours, and how many audits run at once. The
// editors are not bound to the row: the window copies the settings in and out. Monitors are
// made by the monitor service, never here.
#pragma once

#include <array>

#include "client/inventory/networks/monitor_settings.h"
#include "client/shell/lists/desk.h"
#include "client/shell/windows/captions.h"
#include "client/shell/windows/record_window.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTimeEdit;

namespace vex::client {

class DurationEdit;
class PagedBody;

class MonitorDetailsWindow final : public RecordWindow {
  Q_OBJECT
 public:
  enum Page { kMonitor = 0, kRestrictions = 1 };

  explicit MonitorDetailsWindow(Desk& desk);
  static MonitorDetailsWindow* Open(Desk& desk, std::int32_t id);

  bool HasChanges() const override;
  void GoTo(Page page);
  // The settings as the editors hold them.
  MonitorSettings Edited() const;

 protected:
  QString Caption() const override;
  data::Fields NewItemFields() const override { return {}; }
  void ShowItem() override;
  bool SaveItem() override;
  QString ItemReport() const override;
  QString HelpTopic() const override { return "MonitorDetails"; }
  void Retranslate() override;

 private:
  struct DayEditors {
    QCheckBox* enabled;
    QComboBox* choice;
    QTimeEdit* start;
    QTimeEdit* stop;
  };

  QWidget* MonitorPage();
  QWidget* RestrictionsPage();
  void FillChoices();
  // The period's unit texts in the client's language; the period's count and unit stay.
  QString NetworkDescription();
  void DeleteMonitor();

  Desk& desk_;
  Captions captions_{"Networks"};
  PagedBody* pages_;
  QLineEdit* machine_name_ = nullptr;
  QLineEdit* monitoring_ = nullptr;
  QLineEdit* snapshot_dir_ = nullptr;
  QCheckBox* audit_network_ = nullptr;
  DurationEdit* audit_period_ = nullptr;
  QCheckBox* scan_new_ = nullptr;
  QCheckBox* scan_unaudited_ = nullptr;
  QCheckBox* scan_existing_ = nullptr;
  std::array<DayEditors, 7> days_{};
  QSpinBox* thread_max_ = nullptr;
};

}  // namespace vex::client
