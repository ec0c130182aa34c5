// The help calls and tasks that refer to an item (a machine, a device, an installation): a grid,
// newest first, read on first showing and again when help calls or tasks change, with New Task
// and New Helpcall for the item and each row opening its call or task.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "client/inventory/machines/detail_grid.h"
#include "client/shell/lists/desk.h"
#include "client/shell/windows/captions.h"

class QAction;

namespace vex::client {

class ActivityView : public QWidget {
  Q_OBJECT
 public:
  // `item_id` gives the item's id at each load; `link` what a new task or help call refers to.
  ActivityView(Desk& desk, Prompts& prompts, std::string item_type, std::function<std::int32_t()> item_id,
               std::function<ItemLink()> link, QWidget* parent = nullptr);
  ~ActivityView() override;

  // Reads the activity unless it was read, under "Getting activity history".
  void EnsureLoaded();
  ServerList& List() { return *list_; }
  DetailGrid& Grid() { return *grid_; }
  QAction* NewTaskAction() const { return new_task_; }
  QAction* NewHelpcallAction() const { return new_helpcall_; }
  void Retranslate();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  Desk& desk_;
  Prompts& prompts_;
  Captions captions_{"Machines"};
  std::unique_ptr<ServerList> list_;
  DetailGrid* grid_;
  QAction* new_task_;
  QAction* new_helpcall_;
};

}  // namespace vex::client
