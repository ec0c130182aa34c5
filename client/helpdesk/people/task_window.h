// The record window of one task: what is to be done, by whom, in which project and by when, the
// items it relates to, and on the Shares page how it is shared (Public, Inherited from its
// project, or Private group by group). The Assigned To box offers the users who can see the task
// under the shares chosen in the window; picking or changing the project re-evaluates Inherited
// with the project chosen. The task, its references and its shares go back in one save.
#pragma once

#include <optional>

#include "client/helpdesk/people/task_team.h"
#include "client/helpdesk/people/widget_texts.h"
#include "client/shell/lists/desk.h"
#include "client/shell/windows/record_window.h"

class QWidget;

namespace vex::client {

class BoundFields;
class FieldEditors;
class ListLookupBox;
class NavigatedPages;
class ReferenceListView;
class SharePage;

class TaskWindow : public RecordWindow {
  Q_OBJECT
 public:
  explicit TaskWindow(Desk& desk);
  ~TaskWindow() override;

  static TaskWindow* Open(Desk& desk, std::int32_t id);
  // A new task; with references, it starts related to those items (reciprocal ones also get the
  // reference back). None when a call was refused (told); what a failed call raises goes on.
  static TaskWindow* CreateWithReferences(Desk& desk, const contract::TReferences* references = nullptr);

  NavigatedPages* Pages() const { return pages_; }
  SharePage* Shares() const { return shares_; }
  ListLookupBox* ProjectBox() const { return project_; }
  ListLookupBox* AssignedToBox() const { return assigned_to_; }
  TaskTeam& Team() { return team_; }

  // The task moves to that project (none: out of any); Inherited is offered again and the team
  // follows.
  void ChooseProject(const data::Value& project);

 protected:
  QString Caption() const override;
  data::Fields NewItemFields() const override;
  void ShowItem() override;
  bool CanSave() override;
  bool SaveItem() override;
  void OpenNewItem() override;
  QString ItemReport() const override;
  QString HelpTopic() const override { return "TaskDetails"; }
  void Retranslate() override;

 private:
  enum Page { kDetails, kShares };
  QWidget* DetailsPage();
  // The defaults and the shares of a new task.
  void PrepareNew();
  void ShowPage(int page);
  void ShowShareOption();
  std::optional<std::int32_t> ChosenProject() const;
  TeamChoice CurrentTeamChoice() const;
  // Loads the team when what it depends on changed (or `always`).
  void FollowTeam(bool always);
  void ProjectTyped(const QString& name);
  void FieldEdited(const std::string& field);

  Desk& desk_;
  WidgetTexts texts_;
  TaskTeam team_;
  lib::RefreshSubscriber team_subscriber_;
  FieldEditors* editors_;
  BoundFields* fields_;
  NavigatedPages* pages_;
  SharePage* shares_;
  ListLookupBox* project_ = nullptr;
  ListLookupBox* assigned_to_ = nullptr;
  ReferenceListView* references_ = nullptr;
  QWidget* references_row_ = nullptr;
  // The project the server holds for the task, which it asks an inherited team by.
  std::optional<std::int32_t> stored_project_;
};

}  // namespace vex::client
