// The Software page of a machine window: the machine's software installations, with New (the
// chosen products installed today), Delete and the alert level; a row opens its installation
// window. Changes stay in the machine window's tables until the machine is saved.
#pragma once

#include <QWidget>
#include <functional>

#include "client/inventory/machines/detail_grid.h"
#include "client/inventory/machines/machine_tables.h"
#include "client/shell/lists/desk.h"
#include "client/shell/windows/captions.h"

class QAction;
class QMenu;

namespace vex::client {

class SoftwarePage : public QWidget {
  Q_OBJECT
 public:
  // `open` shows the installation window on the installation of that id.
  SoftwarePage(Desk& desk, Prompts& prompts, MachineTables& tables, std::function<std::int32_t()> machine,
               std::function<void(std::int32_t installation)> open, QWidget* parent = nullptr);

  DetailGrid& Grid() const { return *grid_; }
  QAction* Command(const char* name) const;
  void Refilter();
  void SelectInstallation(std::int32_t installation);

  void NewInstallations();
  void DeleteSelected();
  void SetSelectedAlertLevel(int level);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void UpdateCommands();
  void ShowMenu(const QPoint& at);

  Desk& desk_;
  Prompts& prompts_;
  MachineTables& tables_;
  std::function<std::int32_t()> machine_;
  Captions captions_{"Machines"};
  DetailGrid* grid_;
  QAction* new_;
  QAction* delete_;
  QMenu* alert_level_;
  QAction* same_as_machine_;
  QAction* ignore_;
};

}  // namespace vex::client
