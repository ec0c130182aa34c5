// The record window of a spare part: a device row in no machine, with its asset data and
// financials, of one of five kinds (a generic device, a disk, a processor, a network adapter, a
// video controller) whose row of its kind the Advanced page edits. Each kind reads and saves
// through its own pair of calls (the device row and its kind's row in one stream). Install puts
// the part into a machine and saves: it is then that machine's component.
#pragma once

#include <memory>

#include "client/inventory/machines/component_kinds.h"
#include "client/inventory/machines/device_form.h"
#include "client/inventory/machines/paged_body.h"
#include "client/inventory/machines/row_binder.h"
#include "client/shell/lists/desk.h"
#include "client/shell/windows/captions.h"
#include "client/shell/windows/record_window.h"

namespace vex::client {

class ActivityView;
class ModelDetail;

class SparePartWindow : public RecordWindow {
  Q_OBJECT
 public:
  enum Page { kDetails, kFinancials, kAdvanced, kActivity };

  SparePartWindow(Desk& desk, ComponentKind kind);
  ~SparePartWindow() override;

  // The part's window, read through its kind's call; none when a window already shows it (it
  // comes forward), the server refused, or the device is in a machine (the machine's window
  // shows it then).
  static SparePartWindow* Open(Desk& desk, ComponentKind kind, std::int32_t id);
  static SparePartWindow* CreateNew(Desk& desk, ComponentKind kind);
  // A new part of the kind the part wizard asks for; none when it is cancelled.
  static SparePartWindow* CreateAsked(Desk& desk);

  ComponentKind Kind() const { return kind_; }
  PagedBody& Pages() { return *pages_; }
  // The part's row of its kind (none for a generic device).
  ListTableModel& KindRows() { return kind_rows_; }
  QAction* InstallAction() const { return install_; }

 protected:
  QString Caption() const override;
  bool CanShow() override;
  data::Fields NewItemFields() const override { return shape_; }
  void ShowItem() override;
  void OpenNewItem() override { CreateAsked(desk_); }
  QString ItemReport() const override;
  QString HelpTopic() const override;
  void Retranslate() override;

 private:
  bool Typed() const { return kind_ != ComponentKind::kGeneric; }
  void LoadShape();
  QWidget* DetailsPage();
  QWidget* FinancialsPage();
  void PageChanged(int page);
  void Install();
  void DeleteSparePart();

  Desk& desk_;
  ComponentKind kind_;
  ListTableModel kind_rows_;
  std::unique_ptr<ModelDetail> kind_detail_;
  RecordRow row_;
  ModelRow kind_row_;
  RowBinder binder_;
  RowBinder kind_binder_;
  Captions captions_{"Stock"};
  Captions device_captions_{"Machines"};
  PagedBody* pages_;
  std::unique_ptr<DeviceForm> form_;
  ActivityView* activity_ = nullptr;
  QAction* install_;
  data::Fields shape_;
};

}  // namespace vex::client
