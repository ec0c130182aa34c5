/*
 * Builds the task's record window on a record item that carries two detail tables, References and
 * ItemShares, both linked to the task by ItemId. ShowItem fills every box from the item, remembers
 * the project the server holds, and loads the Assigned To team. After that, FollowTeam reloads the
 * team only when its TeamChoice changes: a project is chosen, or the Details page is shown again
 * after the share option changed on the Shares page. A contact refresh reloads it regardless.
 * SaveItem stamps the shares of a new task, saves it, and announces spkTasks so the desk's task
 * lists refresh.
 */
#include "client/helpdesk/people/task_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QVBoxLayout>
#include <memory>

#include "client/helpdesk/people/bound_fields.h"
#include "client/helpdesk/people/details_report.h"
#include "client/helpdesk/people/list_lookup_box.h"
#include "client/helpdesk/people/people_operations.h"
#include "client/helpdesk/people/share_page.h"
#include "client/helpdesk/people/window_steps.h"
#include "client/shell/lists/number_text.h"
#include "client/shell/lists/wall_clock.h"
#include "client/shell/listviews/money_edit.h"
#include "client/shell/listviews/reference_list_view.h"
#include "client/shell/session/edit_repository.h"
#include "client/shell/windows/busy_action.h"
#include "client/shell/windows/date_box.h"
#include "client/shell/windows/field_editors.h"
#include "client/shell/windows/navigated_pages.h"
#include "vex/lib/references.h"

namespace vex::client {
namespace {

using data::FieldType;

// The item type given both to the references written for a new task and to the references list
// view.
constexpr char kTasks[] = "qmTasks";

// The references of a new task, written as rows that are saved with it.
class ReferenceRows : public lib::IReferencesTable {
 public:
  explicit ReferenceRows(data::ClientTable& table) : table_(table) {}
  // Inserts the values in the order ReferenceFields declares them, so the two must change
  // together.
  void AppendAndPost(const lib::ReferenceRow& row) override {
    table_.Insert({row.Id, row.ItemId, row.ItemType, row.RefId, row.RefType, row.Description});
  }

 private:
  data::ClientTable& table_;
};

// The layout PrepareNew gives the empty References table of a new task, which has fetched no rows
// of its own.
data::Fields ReferenceFields() {
  return {{"Id", FieldType::kInt32, 0, data::kFieldKey}, {"ItemId", FieldType::kInt32, 0, 0},
          {"ItemType", FieldType::kString, 64, 0},       {"RefId", FieldType::kInt32, 0, 0},
          {"RefType", FieldType::kString, 32, 0},        {"Description", FieldType::kString, 255, 0}};
}

// A null value gives an empty text; otherwise only the date part shows, in the locale's short
// form, and the time is dropped.
QString DateText(const data::Value& value) {
  return value.IsNull() ? QString() : QLocale().toString(ToQDateTime(value.AsDateTime()).date(), QLocale::ShortFormat);
}

// Reads row 0 of the task table; a null Completed counts as not completed.
bool Completed(const data::ClientTable& task) {
  const data::Value& done = task.Get(0, "Completed");
  return !done.IsNull() && done.AsBoolean();
}

}  // namespace

// Members initialise in declaration order, so team_ exists before DetailsPage hands its model to
// the Assigned To box, and editors_ and fields_ bind to the base item's table.
TaskWindow::TaskWindow(Desk& desk)
    : RecordWindow("frmTaskDetails", desk.access, desk.check, "Tasks", TaskOperations()),
      desk_(desk),
      team_(desk.access, desk.check),
      team_subscriber_("refTaskTeam"),
      editors_(new FieldEditors(Item().Table(), "People", this)),
      fields_(new BoundFields(Item().Table(), this)),
      pages_(new NavigatedPages),
      shares_(new SharePage(QT_TRANSLATE_NOOP("People", "Share Task"), QT_TRANSLATE_NOOP("People", "Task owned by"), true)) {
  // Both detail tables are linked on ItemId, the field ReferenceRows fills from ItemId() and
  // StampShares writes for a new task.
  Item().AddDetail("References");
  Item().AddDetail("ItemShares");
  Item().Table().LinkDetail(Item().Detail("References"), "ItemId");
  Item().Table().LinkDetail(Item().Detail("ItemShares"), "ItemId");
  // The team reloads when a contact changes, as the desk's lists do.
  team_subscriber_.on_refresh = [this] { FollowTeam(true); };
  team_subscriber_.Listen(desk.lists.Speaker("spkContacts"));
  // Added in the order of the Page enum (kDetails 0, kShares 1), which ShowPage and Retranslate
  // index by.
  pages_->AddPage(DetailsPage());
  pages_->AddPage(shares_);
  setCentralWidget(pages_);
  resize(820, 600);
  DeleteAction()->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
  connect(pages_->Navigation(), &QListWidget::currentRowChanged, this, &TaskWindow::ShowPage);
  connect(fields_, &BoundFields::Edited, this, &TaskWindow::FieldEdited);
  // Only the item changes here; the team follows the new option when the Details page is shown
  // again.
  connect(shares_, &SharePage::OptionChosen, this, [this](ShareOption option) { WriteShareOption(Item(), option); });
  // The row is an index into ItemShares, as listed by ShowShares.
  connect(shares_, &SharePage::LevelChosen, this,
          [this](int row, int level) { Item().Detail("ItemShares").Set(row, "AccessLevel", level); });
  connect(shares_, &SharePage::OwnerClicked, this, [this] {
    const data::Value& owner = Item().Get("OwnerId");
    // With no owner stored, the click opens nothing.
    if (!owner.IsNull()) desk_.openers.Open("qmContacts", owner.AsInt32());
  });
  connect(DeleteAction(), &QAction::triggered, this, [this] {
    // The refresh callback captures the desk, not the window.
    DeleteFromWindow(desk_, *this, Prompts(), TaskOperations().update, tr("Are you sure you want to delete this task?"),
                     tr("Deleting task"),
                     [&desk = desk_] { SpeakWithStatus(desk, desk.prompts, "spkTasks", tr("Getting tasks")); });
  });
}

// The boxes go before the team they show.
TaskWindow::~TaskWindow() { delete pages_; }

TaskWindow* TaskWindow::Open(Desk& desk, std::int32_t id) {
  // The window is built by the factory only, handing the fetch operation to OpenItem.
  return OpenItem<TaskWindow>(desk.access, id, TaskOperations().fetch, [&] { return new TaskWindow(desk); });
}

TaskWindow* TaskWindow::CreateWithReferences(Desk& desk, const contract::TReferences* references) {
  // With a null references pointer, the task starts with an empty References table.
  return RecordWindow::CreateNew<TaskWindow>([&] { return new TaskWindow(desk); },
                                             [references](TaskWindow& window) {
                                               // PrepareNew must run first: it loads the empty
                                               // References table that the rows below are appended
                                               // to.
                                               window.PrepareNew();
                                               ReferenceRows rows(window.Item().Detail("References"));
                                               // Rows are written against ItemId() of the new task
                                               // and become part of its save.
                                               lib::WriteReferences(rows, window.ItemId(), kTasks, references);
                                             });
}

// A new task is the user's, public, starts now and is shared at first with none of his groups.
void TaskWindow::PrepareNew() {
  RecordItem& item = Item();
  item.Set("IsPublic", true);
  item.Set("InheritsPermissions", true);
  item.Set("AssignedToId", desk_.access.CurrentUser().Id);
  item.Set("AssignedTo", desk_.access.CurrentUser().FileAs);
  // Every default is set here before ShowItem shows the item; the required IsPublic and
  // InheritsPermissions get values so a new task can be saved.
  item.Set("Priority", 3);
  item.Set("StartDate", ToOleDateTime(WallClockNow()));
  item.Set("Completed", false);
  item.Set("EstimatedCost", 0.0);
  // The three time counters start at zero rather than null.
  for (const char* time : {"Scheduled", "Revised", "ElapsedTime"}) item.Set(time, 0);
  item.Detail("References").Load({"References", ReferenceFields(), {}});
  // When the desk's check refuses the result code, the lambda returns false and ItemShares is left
  // unloaded.
  Fetch(tr("Getting shares"), [this] {
    contract::TResultCode code{};
    const BinaryAnswer shares = desk_.access.Service().GetTaskSharesDA(desk_.access.Token(), ItemId(), code);
    if (!desk_.check(code)) return false;
    Item().Detail("ItemShares").LoadFrom(DecodedStream(shares));
    return true;
  });
}

QWidget* TaskWindow::DetailsPage() {
  // Both boxes show names over Id keys; the Assigned To box reads the team's model, so each team
  // reload changes the users it offers.
  project_ = new ListLookupBox(desk_.lists.List("refProjectList").Model(), "Id", "ProjectName", false);
  project_->setObjectName("cboProject");
  assigned_to_ = new ListLookupBox(team_.Model(), "Id", "FileAs", false);
  assigned_to_->setObjectName("cboAssignedTo");
  texts_.Hint(project_, QT_TRANSLATE_NOOP("People", "The project that this task relates to"));
  texts_.Hint(assigned_to_, QT_TRANSLATE_NOOP("People", "The team member that this task is assigned to"));

  auto* description = new QFormLayout;
  editors_->Line(*description, "txtDescription", "Description", QT_TRANSLATE_NOOP("People", "Description"), 255,
                 QT_TRANSLATE_NOOP("People", "A short description for the task"));
  auto* left = new QFormLayout;
  left->addRow(texts_.Text(new QLabel, QT_TRANSLATE_NOOP("People", "Project")), project_);
  left->addRow(texts_.Text(new QLabel, QT_TRANSLATE_NOOP("People", "Priority")),
               texts_.Hint(fields_->Choice("cboPriority", "Priority", "cxPriority"),
                           QT_TRANSLATE_NOOP("People", "The importance of the task")));
  left->addRow(texts_.Text(new QLabel, QT_TRANSLATE_NOOP("People", "Assigned To")), assigned_to_);
  left->addRow(texts_.Text(new QLabel, QT_TRANSLATE_NOOP("People", "Completed")),
               texts_.Hint(fields_->Check("chkCompleted", "Completed"),
                           QT_TRANSLATE_NOOP("People", "Whether the task has been completed or not")));
  auto* right = new QFormLayout;
  // Captures right by reference; the rows land in call order: Start, Due, Estimated Cost, End.
  const auto date_row = [&](const char* caption, const char* name, const char* field, const char* hint) {
    right->addRow(texts_.Text(new QLabel, caption), texts_.Hint(fields_->Date(name, field), hint));
  };
  date_row(QT_TRANSLATE_NOOP("People", "Start Date"), "dtStartDate", "StartDate",
           QT_TRANSLATE_NOOP("People", "The date that you can commence  work on this task"));
  date_row(QT_TRANSLATE_NOOP("People", "Due Date"), "dtDueDate", "DueDate",
           QT_TRANSLATE_NOOP("People", "The date that this task must be completed by"));
  right->addRow(texts_.Text(new QLabel, QT_TRANSLATE_NOOP("People", "Estimated Cost")),
                texts_.Hint(fields_->Money(Prompts(), "txtEstimatedCost", "EstimatedCost"),
                            QT_TRANSLATE_NOOP("People", "An estimate of the total cost of the task")));
  date_row(QT_TRANSLATE_NOOP("People", "End Date"), "dtEndDate", "EndDate",
           QT_TRANSLATE_NOOP("People", "When the task was actually completed"));
  auto* notes = new QFormLayout;
  editors_->Memo(*notes, "txtNotes", "Notes", QT_TRANSLATE_NOOP("People", "Notes"));

  // The whole row, caption included, is hidden by ShowItem when the task has no references.
  references_ = new ReferenceListView(kTasks);
  references_->setObjectName("lstReferences");
  references_->setMaximumHeight(90);
  texts_.Hint(references_, QT_TRANSLATE_NOOP("People", "The items that this task relates to"));
  references_row_ = new QWidget;
  auto* references_layout = new QFormLayout(references_row_);
  references_layout->setContentsMargins(0, 0, 0, 0);
  references_layout->addRow(texts_.Text(new QLabel, QT_TRANSLATE_NOOP("People", "References")), references_);

  auto* page = new QWidget;
  page->setObjectName("tabDetails");
  // The heading, description, notes and references span both columns; only the notes row
  // stretches, and the two columns share width equally.
  auto* layout = new QGridLayout(page);
  layout->addWidget(texts_.Text(NewHeading(), QT_TRANSLATE_NOOP("People", "Task Details")), 0, 0, 1, 2);
  layout->addLayout(description, 1, 0, 1, 2);
  layout->addLayout(left, 2, 0);
  layout->addLayout(right, 2, 1);
  layout->addLayout(notes, 3, 0, 1, 2);
  layout->addWidget(references_row_, 4, 0, 1, 2);
  layout->setRowStretch(3, 1);
  layout->setColumnStretch(0, 1);
  layout->setColumnStretch(1, 1);

  connect(project_, &ListLookupBox::KeyChosen, this, &TaskWindow::ChooseProject);
  // UnknownText is the box's signal for text that matches no listed project.
  connect(project_, &ListLookupBox::UnknownText, this, &TaskWindow::ProjectTyped);
  connect(assigned_to_, &ListLookupBox::KeyChosen, this,
          [this](const data::Value& user) { Item().Set("AssignedToId", user); });
  connect(references_, &ReferenceListView::OpenReference, this, [this](const ReferenceItem& reference) {
    RunWithStatus(Prompts(), tr("Searching for the item in your inventory"),
                  [&] { desk_.references.Open(reference.ref_type, reference.ref_id); });
  });
  return page;
}

std::optional<std::int32_t> TaskWindow::ChosenProject() const {
  const data::Value& project = Item().Get("ProjectId");
  // A null ProjectId means the task is in no project.
  return project.IsNull() ? std::nullopt : std::optional(project.AsInt32());
}

void TaskWindow::ShowShareOption() {
  const bool in_project = ChosenProject().has_value();
  // Whether a project is chosen decides the stored option shown and is passed on to the page.
  shares_->ShowOption(StoredShareOption(Item().Table(), in_project), in_project);
}

TeamChoice TaskWindow::CurrentTeamChoice() const {
  TeamChoice choice;
  choice.option = shares_->Option();
  choice.task_id = ItemId();
  // Groups are filled only for Private and the project only for Inherited, so edits that cannot
  // change the team leave the choice equal to the loaded one.
  if (choice.option == ShareOption::kPrivate) choice.groups = SharingGroups(Item().Detail("ItemShares"));
  if (choice.option == ShareOption::kInherited) {
    choice.project = ChosenProject();
    // Example: with stored project 7, choosing 9 gives false and choosing 7 again gives true; a
    // new task always gives false.
    choice.stored_project = !Item().IsNew() && choice.project == stored_project_;
  }
  return choice;
}

void TaskWindow::FollowTeam(bool always) {
  const TeamChoice choice = CurrentTeamChoice();
  // An equal choice skips the server call; Load's result is ignored here.
  if (!always && choice == team_.Loaded()) return;
  RunWithStatus(Prompts(), tr("Getting list of team members"), [&] { team_.Load(choice); });
}

void TaskWindow::ChooseProject(const data::Value& project) {
  // Choosing the project already held returns early, so no share option refresh or team load
  // follows.
  if (project == Item().Get("ProjectId")) return;
  Item().Set("ProjectId", project);
  project_->ShowKey(project);
  ShowShareOption();
  FollowTeam(false);
}

// A typed name of no project may become one; the box then shows it, else what it showed.
void TaskWindow::ProjectTyped(const QString& name) {
  std::optional<std::int32_t> created;
  // created stays empty when the project was not made or an error was shown; the lambda always
  // reports success.
  RunShowingErrors(Prompts(), [&] {
    created = desk_.services.AskCreateProject(name.toStdString());
    return true;
  });
  if (created) {
    ChooseProject(*created);
  } else {
    // Puts back the project the item still holds, replacing the typed text.
    project_->ShowKey(Item().Get("ProjectId"));
  }
}

void TaskWindow::FieldEdited(const std::string& field) {
  // Only checking Completed sets End Date, to today with no time; unchecking leaves End Date as it
  // was.
  if (field != "Completed" || !Completed(Item().Table())) return;
  Item().Set("EndDate", ToOleDateTime(WallClock(QDate::currentDate())));
  // Redisplays the bound boxes so End Date shows the value just set.
  fields_->Show();
}

void TaskWindow::ShowPage(int page) {
  if (page == kDetails) {
    // Shown on return from the Shares page, where the option, groups or levels may have changed.
    FollowTeam(false);
    return;
  }
  // Owner and shares are rebuilt from the item each time the Shares page is shown.
  shares_->ShowOwner(MayChangeShares(Item(), desk_.access.CurrentUser().Id), FieldText(Item().Table(), "OwnerName"));
  shares_->ShowShares(Item().Detail("ItemShares"));
}

QString TaskWindow::Caption() const {
  const QString description = FieldText(Item().Table(), "Description");
  // An empty description gives the generic title.
  return description.isEmpty() ? tr("Task Details") : description;
}

data::Fields TaskWindow::NewItemFields() const {
  // OwnerName and AssignedTo are display names that are not sent; IsPublic and InheritsPermissions
  // are required.
  return {{"Id", FieldType::kInt32, 0, data::kFieldKey},
          {"OwnerId", FieldType::kInt32, 0, 0},
          {"OwnerName", FieldType::kString, 100, data::kFieldNotSent},
          {"IsPublic", FieldType::kBoolean, 0, data::kFieldRequired},
          {"InheritsPermissions", FieldType::kBoolean, 0, data::kFieldRequired},
          {"AssignedToId", FieldType::kInt32, 0, 0},
          {"AssignedTo", FieldType::kString, 100, data::kFieldNotSent},
          {"Description", FieldType::kString, 255, 0},
          {"ProjectId", FieldType::kInt32, 0, 0},
          {"Priority", FieldType::kInt32, 0, 0},
          {"StartDate", FieldType::kDateTime, 0, 0},
          {"DueDate", FieldType::kDateTime, 0, 0},
          {"Completed", FieldType::kBoolean, 0, 0},
          {"EndDate", FieldType::kDateTime, 0, 0},
          {"EstimatedCost", FieldType::kDouble, 0, 0},
          {"Notes", FieldType::kMemo, 0, 0},
          {"Scheduled", FieldType::kInt32, 0, 0},
          {"Revised", FieldType::kInt32, 0, 0},
          {"ElapsedTime", FieldType::kInt32, 0, 0}};
}

void TaskWindow::ShowItem() {
  // A new item keeps the stored project it had, since the server holds none for it.
  if (!Item().IsNew()) stored_project_ = ChosenProject();
  editors_->Show();
  fields_->Show();
  references_->Reload(&Item().Detail("References"));
  references_row_->setVisible(Item().Detail("References").RowCount() > 0);
  DeleteAction()->setVisible(!Item().IsNew());
  // Must come before the team load below, because CurrentTeamChoice reads the option the share
  // page shows.
  ShowShareOption();
  // The project list is fetched before the box is given its key.
  FetchList(tr("Getting list of projects"), desk_.lists.List("refProjectList"));
  project_->ShowKey(Item().Get("ProjectId"));
  // The assignee whom the shares chosen no longer let see the task still shows by his name.
  assigned_to_->ShowKey(Item().Get("AssignedToId"), FieldText(Item().Table(), "AssignedTo"));
  Fetch(tr("Getting list of team members"), [this] { return team_.Load(CurrentTeamChoice()); });
  Fetch(tr("Getting system information"), [this] {
    fields_->SetCurrencySymbol(QString::fromStdString(desk_.services.CurrencySymbol()));
    return true;
  });
  pages_->ShowPage(kDetails);
}

// Only the description is required.
bool TaskWindow::CanSave() {
  return HasText("Description", "txtDescription", tr("You must enter a description for the task"));
}

bool TaskWindow::SaveItem() {
  // A new task's shares get its id before the save sends them.
  if (Item().IsNew()) StampShares(Item().Detail("ItemShares"), ItemId());
  if (!Item().Save()) return false;
  // Set only after a successful save, so an Inherited team is asked through the task only for the
  // project the server now holds.
  stored_project_ = ChosenProject();
  SpeakWithStatus(desk_, Prompts(), "spkTasks", tr("Getting tasks"));
  return true;
}

// A new task without references.
void TaskWindow::OpenNewItem() { CreateWithReferences(desk_); }

QString TaskWindow::ItemReport() const {
  DetailsReport report(tr("Task Details"));
  report.Value(PeopleText(QT_TRANSLATE_NOOP("People", "Description")), FieldText(Item().Table(), "Description"));
  // The project is reported as the box's text, not as its key.
  report.Value(PeopleText(QT_TRANSLATE_NOOP("People", "Project")), project_->currentText());
  report.Value(PeopleText(QT_TRANSLATE_NOOP("People", "Priority")),
               EditText(EditRepositoryItem("cxPriority"), ToQVariant(Item().Get("Priority"))));
  const bool completed = Completed(Item().Table());
  report.Value(PeopleText(QT_TRANSLATE_NOOP("People", "Completed")), CheckText(completed));
  report.Value(PeopleText(QT_TRANSLATE_NOOP("People", "Start Date")), DateText(Item().Get("StartDate")));
  report.Value(PeopleText(QT_TRANSLATE_NOOP("People", "Due Date")), DateText(Item().Get("DueDate")));
  const data::Value& cost = Item().Get("EstimatedCost");
  report.Value(PeopleText(QT_TRANSLATE_NOOP("People", "Estimated Cost")),
               cost.IsNull() ? QString() : MoneyText(cost.AsDouble(), QString::fromStdString(desk_.services.CurrencySymbol())));
  // End Date is reported only for a completed task; the references section appears only when there
  // are references.
  if (completed) report.Value(PeopleText(QT_TRANSLATE_NOOP("People", "End Date")), DateText(Item().Get("EndDate")));
  report.Value(PeopleText(QT_TRANSLATE_NOOP("People", "Notes")), FieldText(Item().Table(), "Notes"));
  QList<QStringList> references;
  for (const ReferenceItem& reference : references_->Items())
    references << QStringList{EditText(EditRepositoryItem("cxItemTypeString"), QString::fromStdString(reference.ref_type)),
                              QString::fromStdString(reference.caption)};
  if (!references.isEmpty()) {
    report.Heading(PeopleText(QT_TRANSLATE_NOOP("People", "References")));
    report.Table({tr("Type"), PeopleText(QT_TRANSLATE_NOOP("People", "Description"))}, references);
  }
  return report.Html();
}

void TaskWindow::Retranslate() {
  editors_->Retranslate();
  fields_->Retranslate();
  texts_.Retranslate();
  shares_->Retranslate();
  // The captions are indexed by Page, and the base class retranslates last.
  pages_->SetCaption(kDetails, tr("Task"));
  pages_->SetCaption(kShares, tr("Shares"));
  RecordWindow::Retranslate();
}

}  // namespace vex::client
