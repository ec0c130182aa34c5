/*
 * Runs the window of one project. The constructor adds the "ProjectTasks" and "ItemShares"
 * details, links both to the item and binds a ProjectTasksModel to the tasks. ShowItem fills the
 * editors and the grid from the item. The Shares page is refilled from the item on each visit, and
 * clicks there write straight back into it. CanSave and then SaveItem send the project with its
 * tasks and shares; ApplyFilter may save first, then reopens the item with activity_ changed.
 */
#include "client/helpdesk/people/project_window.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWhatsThis>

#include "client/helpdesk/people/bound_fields.h"
#include "client/helpdesk/people/details_report.h"
#include "client/helpdesk/people/people_operations.h"
#include "client/helpdesk/people/project_tasks_model.h"
#include "client/helpdesk/people/share_page.h"
#include "client/helpdesk/people/window_steps.h"
#include "client/shell/lists/list_table_model.h"
#include "client/shell/session/edit_repository.h"
#include "client/shell/windows/busy_action.h"
#include "client/shell/windows/date_box.h"
#include "client/shell/windows/field_editors.h"
#include "client/shell/windows/navigated_pages.h"

namespace vex::client {
namespace {

using data::FieldType;

// The shares of a project not saved yet: the user's groups, none sharing it.
bool LoadNewShares(Desk& desk, RecordItem& item) {
  // When desk.check passes the result code, the answer is loaded into "ItemShares"; otherwise the
  // detail stays as it was and false goes back to the caller.
  contract::TResultCode code{};
  const BinaryAnswer answer = desk.access.Service().GetProjectSharesDA(desk.access.Token(), item.ItemId(), code);
  if (!desk.check(code)) return false;
  item.Detail("ItemShares").LoadFrom(DecodedStream(answer));
  return true;
}

}  // namespace

ProjectWindow::ProjectWindow(Desk& desk)
    : RecordWindow("frmProjectDetails", desk.access, desk.check, "Projects", ProjectOperations(activity_)),
      desk_(desk),
      editors_(new FieldEditors(Item().Table(), "People", this)),
      fields_(new BoundFields(Item().Table(), this)),
      pages_(new NavigatedPages),
      tasks_(nullptr),
      shares_(new SharePage(QT_TRANSLATE_NOOP("People", "Share Project"), QT_TRANSLATE_NOOP("People", "Project owned by"),
                            false)),
      new_task_(new QAction(this)),
      edit_task_(new QAction(this)) {
  // Both details must exist before LinkDetail and before the tasks model, which keeps a reference
  // to the "ProjectTasks" table.
  Item().AddDetail("ProjectTasks");
  Item().AddDetail("ItemShares");
  // Rows saved with a new project follow it to the id the server gives it.
  Item().Table().LinkDetail(Item().Detail("ProjectTasks"), "ProjectId");
  Item().Table().LinkDetail(Item().Detail("ItemShares"), "ItemId");
  // Built here, not in the initializer list, because its detail exists only from the lines above.
  tasks_ = new ProjectTasksModel(Item().Detail("ProjectTasks"), this);
  new_task_->setObjectName("actNewTask");
  edit_task_->setObjectName("actEditTask");
  // Pages are added in the order of the Page enum, which ShowPage and SetCaption use as rows.
  // DetailsPage also creates grid_ and activity_box_, which later methods use.
  pages_->AddPage(DetailsPage());
  pages_->AddPage(shares_);
  setCentralWidget(pages_);
  resize(860, 600);
  DeleteAction()->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
  // Each change of navigation row goes through ShowPage, which refills the Shares page from the
  // item.
  connect(pages_->Navigation(), &QListWidget::currentRowChanged, this, &ProjectWindow::ShowPage);
  connect(new_task_, &QAction::triggered, this, &ProjectWindow::NewTask);
  connect(edit_task_, &QAction::triggered, this, &ProjectWindow::EditTask);
  connect(shares_, &SharePage::OptionChosen, this,
          [this](ShareOption option) { WriteShareOption(Item(), option); });
  connect(shares_, &SharePage::LevelChosen, this,
          [this](int row, int level) { Item().Detail("ItemShares").Set(row, "AccessLevel", level); });
  connect(shares_, &SharePage::OwnerClicked, this, [this] {
    const data::Value& owner = Item().Get("OwnerId");
    if (!owner.IsNull()) desk_.openers.Open("qmContacts", owner.AsInt32());
  });
  connect(DeleteAction(), &QAction::triggered, this, [this] {
    // The last argument refreshes the project list; it captures the desk, not the window.
    DeleteFromWindow(desk_, *this, Prompts(), ProjectOperations(activity_).update,
                     tr("Are you sure you want to delete this project?"), tr("Deleting project"),
                     [&desk = desk_] { SpeakWithStatus(desk, desk.prompts, "spkProjects", tr("Getting projects")); });
  });
}

// The grid goes before the model it shows.
ProjectWindow::~ProjectWindow() { delete grid_; }

ProjectWindow* ProjectWindow::Open(Desk& desk, std::int32_t id) {
  // Projects always open under kOpeningActivity, the value activity_ starts with, so the fetched
  // tasks match the filter box.
  return OpenItem<ProjectWindow>(desk.access, id, ProjectOperations(kOpeningActivity).fetch,
                                 [&] { return new ProjectWindow(desk); });
}

ProjectWindow* ProjectWindow::CreateNew(Desk& desk) {
  return RecordWindow::CreateNew<ProjectWindow>([&] { return new ProjectWindow(desk); },
                                                [](ProjectWindow& window) { window.PrepareNew(); });
}

// A new project is public and has no tasks; its shares are the user's groups, none sharing it.
void ProjectWindow::PrepareNew() {
  Item().Set("IsPublic", true);
  // An empty task table with its fields, so the grid has columns and NewTask works before anything
  // was read.
  Item().Detail("ProjectTasks").Load({"ProjectTasks", ProjectTaskFields(), {}});
  Fetch(tr("Getting shares"), [this] { return LoadNewShares(desk_, Item()); });
}

QWidget* ProjectWindow::DetailsPage() {
  auto* form = new QFormLayout;
  // 50 is the size of "ProjectName" in NewItemFields.
  editors_->Line(*form, "txtProjectName", "ProjectName", QT_TRANSLATE_NOOP("People", "Project Name"), 50);
  form->addRow(texts_.Text(new QLabel, QT_TRANSLATE_NOOP("People", "Deadline")), fields_->Date("dtDeadline", "Deadline"));

  activity_box_ = new QComboBox;
  activity_box_->setObjectName("cboActivity");
  // Items carry only their activity value; Retranslate names them.
  for (const EditValue& entry : EditRepositoryItem("cxTaskActivity").values) activity_box_->addItem(QString(), entry.value);
  auto* filter = texts_.Text(new QPushButton, QT_TRANSLATE_NOOP("People", "Filter"));
  filter->setObjectName("btnFilter");
  auto* toolbar = new QToolBar;
  toolbar->setObjectName("barTasks");
  toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  toolbar->addAction(new_task_);
  auto* filter_line = new QHBoxLayout;
  filter_line->addWidget(activity_box_);
  filter_line->addWidget(filter);
  filter_line->addWidget(toolbar);
  filter_line->addStretch(1);

  grid_ = new QTableView;
  grid_->setObjectName("grdTasks");
  grid_->setModel(tasks_);
  // Whole rows are selected, one at a time, so EditTask reads a single current row.
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->verticalHeader()->hide();
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  grid_->horizontalHeader()->setSectionResizeMode(ProjectTasksModel::kTask, QHeaderView::Stretch);
  grid_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(grid_, &QTableView::customContextMenuRequested, this, [this](const QPoint& at) {
    QMenu menu(this);
    menu.addAction(new_task_);
    menu.addAction(edit_task_);
    menu.addAction(QWhatsThis::createAction(&menu));
    menu.exec(grid_->viewport()->mapToGlobal(at));
  });
  connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
    // Only Remaining, which is derived from Revised and Elapsed, opens the task on a double click.
    if (index.column() == ProjectTasksModel::kRemaining) EditTask();
  });
  // The box alone changes nothing; the filter applies only when Filter is clicked.
  connect(filter, &QPushButton::clicked, this, &ProjectWindow::ApplyFilter);

  auto* page = new QWidget;
  page->setObjectName("tabDetails");
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(texts_.Text(NewHeading(), QT_TRANSLATE_NOOP("People", "Project Details")));
  layout->addLayout(form);
  layout->addWidget(texts_.Text(new QLabel, QT_TRANSLATE_NOOP("People", "Tasks for this project")));
  layout->addLayout(filter_line);
  layout->addWidget(grid_, 1);
  return page;
}

int ProjectWindow::NewTask() {
  const int row = tasks_->AppendTask(ItemId());
  // The new row is selected and its Task cell opened for editing, for the description CanSave
  // demands.
  const QModelIndex task = tasks_->index(row, ProjectTasksModel::kTask);
  grid_->setCurrentIndex(task);
  grid_->edit(task);
  return row;
}

void ProjectWindow::EditTask() {
  const QModelIndex current = grid_->currentIndex();
  if (!current.isValid()) return;
  const std::int32_t task = tasks_->TaskId(current.row());
  // Ids of 0 or below are not opened; a task not saved yet has a temporary id below 0.
  if (task <= 0) return;
  RunWithStatus(Prompts(), tr("Getting task details"), [&] { desk_.openers.Open("qmTasks", task); });
}

void ProjectWindow::ShowActivityFilter() {
  // findData answers -1 when no item carries activity_, which leaves the box with no current item.
  activity_box_->setCurrentIndex(activity_box_->findData(static_cast<int>(activity_)));
}

void ProjectWindow::ApplyFilter() {
  const auto chosen = static_cast<contract::TActivityFilter>(activity_box_->currentData().toInt());
  // Choosing the filter already in force does nothing, without a prompt.
  if (chosen == activity_) return;
  // Declining the save puts the box back on the filter in force.
  if (HasChanges() &&
      !Prompts().AskConfirm(tr("In order to apply the new filter, Deskhub has to save the changes that you have made "
                               "first. ") +
                            tr("Do you want to save your changes and apply the new filter?"))) {
    ShowActivityFilter();
    return;
  }
  // activity_ changes before the save. If the save fails, it and the box return to the previous
  // filter and nothing is reopened.
  const contract::TActivityFilter before = activity_;
  activity_ = chosen;
  if (HasChanges() && !ApplyChanges()) {
    activity_ = before;
    ShowActivityFilter();
    return;
  }
  RunWithStatus(Prompts(), tr("Applying filter"), [this] {
    // The item is opened again by its id with activity_ already set, and shown only when that
    // succeeds.
    if (Item().Open(ItemId())) Present();
  });
}

void ProjectWindow::ShowPage(int page) {
  // The Details page only needs the box to show activity_ again, dropping any choice not applied.
  if (page == kDetails) {
    ShowActivityFilter();
    return;
  }
  // The owner hint, the option and the share rows are read from the item on every visit.
  // in_project and inherited_offered are false, as a project has no Inherited.
  shares_->ShowOwner(MayChangeShares(Item(), desk_.access.CurrentUser().Id), FieldText(Item().Table(), "OwnerName"));
  shares_->ShowOption(StoredShareOption(Item().Table(), false), false);
  shares_->ShowShares(Item().Detail("ItemShares"));
}

QString ProjectWindow::Caption() const {
  const QString name = FieldText(Item().Table(), "ProjectName");
  // A project with no name is captioned "Project Details".
  return name.isEmpty() ? tr("Project Details") : name;
}

data::Fields ProjectWindow::NewItemFields() const {
  // There is no "InheritsPermissions" field, so a new project's share option lives in "IsPublic"
  // alone.
  return {{"Id", FieldType::kInt32, 0, data::kFieldKey},
          {"Ancestry", FieldType::kString, 255, data::kFieldNotSent},
          {"OwnerId", FieldType::kInt32, 0, 0},
          {"OwnerName", FieldType::kString, 100, data::kFieldNotSent},
          {"IsPublic", FieldType::kBoolean, 0, data::kFieldRequired},
          {"ProjectName", FieldType::kString, 50, 0},
          {"Deadline", FieldType::kDateTime, 0, 0}};
}

void ProjectWindow::ShowItem() {
  editors_->Show();
  fields_->Show();
  tasks_->Reload();
  DeleteAction()->setVisible(!Item().IsNew());
  pages_->ShowPage(kDetails);
  // Also called directly, since currentRowChanged fires only when the navigation row actually
  // changes.
  ShowPage(kDetails);
}

bool ProjectWindow::CanSave() {
  if (!HasText("ProjectName", "txtProjectName", tr("You must enter a name for the project"))) return false;
  const data::ClientTable& tasks = Item().Detail("ProjectTasks");
  // The first task without a description stops the save with one message; a project with no tasks
  // passes.
  for (std::size_t row = 0; row < tasks.RowCount(); ++row) {
    if (HoldsText(tasks.Get(row, "Description"))) continue;
    Prompts().ShowMessage(tr("You must enter a description for each of the project's tasks"));
    return false;
  }
  return true;
}

bool ProjectWindow::SaveItem() {
  // Only a new project's share rows are stamped, with its current id, before the save.
  if (Item().IsNew()) StampShares(Item().Detail("ItemShares"), ItemId());
  if (!Item().Save()) return false;
  // The grid is reloaded from the saved table only after a successful save, then the project list
  // is refreshed.
  tasks_->Reload();
  SpeakWithStatus(desk_, Prompts(), "spkProjects", tr("Getting projects"));
  return true;
}

void ProjectWindow::OpenNewItem() { CreateNew(desk_); }

QString ProjectWindow::ItemReport() const {
  DetailsReport report(tr("Project Details"));
  report.Value(PeopleText(QT_TRANSLATE_NOOP("People", "Project Name")), FieldText(Item().Table(), "ProjectName"));
  const data::Value& deadline = Item().Get("Deadline");
  // A null deadline gives an empty cell; otherwise the date alone is shown in the locale's short
  // format.
  report.Value(PeopleText(QT_TRANSLATE_NOOP("People", "Deadline")),
               deadline.IsNull() ? QString() : QLocale().toString(ToQDateTime(deadline.AsDateTime()).date(), QLocale::ShortFormat));
  report.Heading(tr("Project Tasks"));
  QList<QStringList> rows;
  // Cells come from the model, so the report shows what the grid shows, Remaining included; Done
  // is written from its check state.
  for (int row = 0; row < tasks_->rowCount(); ++row) {
    QStringList cells;
    for (int column = 0; column < ProjectTasksModel::kColumnCount; ++column) {
      const QModelIndex cell = tasks_->index(row, column);
      cells << (column == ProjectTasksModel::kDone ? CheckText(tasks_->data(cell, Qt::CheckStateRole).toInt() == Qt::Checked)
                                                   : tasks_->data(cell).toString());
    }
    rows << cells;
  }
  QStringList headings;
  for (int column = 0; column < ProjectTasksModel::kColumnCount; ++column)
    headings << (column == ProjectTasksModel::kTask ? tr("Description") : tasks_->headerData(column, Qt::Horizontal).toString());
  report.Table(headings, rows);
  return report.Html();
}

void ProjectWindow::Retranslate() {
  editors_->Retranslate();
  fields_->Retranslate();
  texts_.Retranslate();
  shares_->Retranslate();
  tasks_->Retranslate();
  const EditList& activities = EditRepositoryItem("cxTaskActivity");
  // Each activity item is named again from "cxTaskActivity" by the value it carries.
  for (int index = 0; index < activity_box_->count(); ++index)
    activity_box_->setItemText(index, EditText(activities, activity_box_->itemData(index)));
  new_task_->setText(tr("New Task"));
  new_task_->setToolTip(tr("Add a new task to this project"));
  edit_task_->setText(tr("Edit"));
  edit_task_->setToolTip(tr("Open the selected task"));
  pages_->SetCaption(kDetails, tr("Project"));
  pages_->SetCaption(kShares, tr("Shares"));
  RecordWindow::Retranslate();
}

}  // namespace vex::client
