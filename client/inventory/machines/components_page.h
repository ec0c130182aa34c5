// The Components page of a machine window: the machine's devices in five levels (all of them,
// or only its disks, processors, video controllers or network adapters), with New, Move,
// Uninstall (the device becomes a spare part), Delete, Open and the alert level. Every change
// stays in the machine window's tables until the machine is saved; a device moved or
// uninstalled leaves the grids at once.
#pragma once

#include <QWidget>
#include <array>
#include <functional>

#include "client/inventory/machines/detail_grid.h"
#include "client/inventory/machines/machine_tables.h"
#include "client/shell/lists/desk.h"
#include "client/shell/windows/captions.h"

class QAction;
class QMenu;
class QTabWidget;

namespace vex::client {

class ComponentsPage : public QWidget {
  Q_OBJECT
 public:
  // The grid levels, in the order the page shows them.
  enum Level { kAll, kDisks, kProcessors, kVideo, kNetwork };

  struct Hooks {
    // Shows the component's window on the device.
    std::function<void(ComponentKind kind, std::int32_t device)> open;
    // Shows the kind's window on a new component.
    std::function<void(ComponentKind kind)> create;
    // Components were moved, uninstalled or deleted.
    std::function<void()> changed;
  };

  // `machine` gives the machine's id (a new machine's temporary one until it is saved).
  ComponentsPage(Desk& desk, Prompts& prompts, MachineTables& tables, std::function<std::int32_t()> machine,
                 Hooks hooks, QWidget* parent = nullptr);

  Level CurrentLevel() const;
  void ShowLevel(Level level);
  DetailGrid& Grid(Level level) const { return *grids_[level]; }
  QAction* Command(const char* name) const;

  // The grids read their rows again under the machine's filter.
  void Refilter();
  // Selects the device in the All level.
  void SelectDevice(std::int32_t device);
  // The window of a device of that type; a typed device whose row of its kind is missing opens
  // nothing. Raises ServerError "Unknown device type" for a type outside the five.
  void OpenDevice(std::int32_t device, const std::string& device_type);

  void NewComponent();
  void MoveSelected();
  void UninstallSelected();
  void DeleteSelected();
  // "AlertLevel" of the selected devices (All level only): 0 same as machine, 2 ignore.
  void SetSelectedAlertLevel(int level);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  DetailGrid* MakeGrid(Level level);
  ComponentKind KindOf(Level level) const;
  // The selected devices of the current level.
  std::vector<std::int32_t> SelectedDevices() const;
  void UpdateCommands();
  void OpenRow(Level level, int model_row);
  void ShowMenu(const QPoint& at);
  void Run(const std::function<void()>& action);

  Desk& desk_;
  Prompts& prompts_;
  MachineTables& tables_;
  std::function<std::int32_t()> machine_;
  Hooks hooks_;
  Captions captions_{"Machines"};
  QTabWidget* levels_;
  std::array<DetailGrid*, 5> grids_{};
  QAction* new_;
  QAction* move_;
  QAction* uninstall_;
  QAction* delete_;
  QAction* open_;
  QMenu* alert_level_;
  QAction* same_as_machine_;
  QAction* ignore_;
};

}  // namespace vex::client
