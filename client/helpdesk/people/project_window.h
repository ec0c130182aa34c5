// The record window of one project: its name and deadline, its tasks edited in place (planned,
// revised and elapsed time with what remains) under an activity filter, and on the Shares page
// whether it is public or shared group by group. The project, its tasks and its shares come in
// one read and go back in one save.
#pragma once

#include "client/helpdesk/people/widget_texts.h"
#include "client/shell/lists/desk.h"
#include "client/shell/windows/record_window.h"

class QComboBox;
class QLineEdit;
class QTableView;

namespace vex::client {

class BoundFields;
class FieldEditors;
class NavigatedPages;
class ProjectTasksModel;
class SharePage;

class ProjectWindow : public RecordWindow {
  Q_OBJECT
 public:
  explicit ProjectWindow(Desk& desk);
  ~ProjectWindow() override;

  static ProjectWindow* Open(Desk& desk, std::int32_t id);
  static ProjectWindow* CreateNew(Desk& desk);

  NavigatedPages* Pages() const { return pages_; }
  SharePage* Shares() const { return shares_; }
  QTableView* TaskGrid() const { return grid_; }
  ProjectTasksModel* Tasks() const { return tasks_; }
  contract::TActivityFilter ActivityFilter() const { return activity_; }

  // A new task row of the project (the "New Task" command); answers its row.
  int NewTask();
  // Opens the task of the grid's current row; a task not saved yet opens nothing.
  void EditTask();
  // Shows the tasks of the filter chosen in the activity box; unsaved changes are saved first
  // when the user agrees.
  void ApplyFilter();

 protected:
  QString Caption() const override;
  data::Fields NewItemFields() const override;
  void ShowItem() override;
  bool CanSave() override;
  bool SaveItem() override;
  void OpenNewItem() override;
  QString ItemReport() const override;
  QString HelpTopic() const override { return "ProjectDetails"; }
  void Retranslate() override;

 private:
  enum Page { kDetails, kShares };
  QWidget* DetailsPage();
  void ShowPage(int page);
  void ShowActivityFilter();
  void PrepareNew();

  Desk& desk_;
  // The tasks a project shows when its window opens.
  static constexpr contract::TActivityFilter kOpeningActivity = contract::TActivityFilter::aftActive;
  contract::TActivityFilter activity_ = kOpeningActivity;
  WidgetTexts texts_;
  FieldEditors* editors_;
  BoundFields* fields_;
  NavigatedPages* pages_;
  ProjectTasksModel* tasks_;
  QTableView* grid_ = nullptr;
  QComboBox* activity_box_ = nullptr;
  SharePage* shares_;
  QAction* new_task_;
  QAction* edit_task_;
};

}  // namespace vex::client
