#include "client/helpdesk/admin/group_window.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>

#include "client/helpdesk/admin/group_members.h"
#include "client/helpdesk/admin/group_wizard.h"
#include "client/helpdesk/admin/record_report.h"
#include "client/shell/listviews/list_grid.h"
#include "client/shell/listviews/paging_bar.h"
#include "client/shell/windows/busy_action.h"
#include "client/shell/windows/field_editors.h"

namespace vex::client {
namespace {

UpdateCall GroupUpdate() {
  return [](contract::IVexService& service, const std::string& token, const rpc::Binary* delta,
            contract::TResultCode& code) { return service.UpdateGroupsDA(token, delta, code); };
}

RecordOperations GroupOperations() {
  return {[](contract::IVexService& service, const std::string& token, std::int32_t id, contract::TResultCode& code) {
            return service.GetGroupDA(token, id, code);
          },
          GroupUpdate()};
}

constexpr std::string_view kMemberColumns[] = {"Id", "UserName", "FileAs"};

}  // namespace

GroupWindow::GroupWindow(Desk& desk, std::int32_t id)
    : RecordWindow("frmGroupDetails", desk.access, desk.check, "Groups", GroupOperations()),
      desk_(desk),
      member_state_(desk.access.Settings()),
      members_(std::make_unique<ServerList>(GroupMembersList(id), desk.access, desk.check, &member_state_)),
      name_caption_(new QLabel),
      name_(new QLineEdit),
      grid_(new ListGrid(*members_)),
      paging_(new PagingBar) {
  name_->setObjectName("txtGroupName");
  name_->setMaxLength(50);
  grid_->setObjectName("grdUsers");
  grid_->View()->header()->setStretchLastSection(true);
  paging_->setObjectName("dbNavUsers");
  paging_->SetSubscriber(&members_->Subscriber());
  paging_->SetStatusBar(statusBar());
  DeleteAction()->setVisible(true);
  auto* form = new QFormLayout;
  form->addRow(name_caption_, name_);
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(form);
  layout->addWidget(grid_, 1);
  layout->addWidget(paging_);
  setCentralWidget(page);
  resize(900, 480);
  connect(name_, &QLineEdit::textEdited, this,
          [this](const QString& text) { Item().Set("GroupName", text.toStdString()); });
  connect(&members_->Model(), &QAbstractItemModel::modelReset, this, &GroupWindow::ShowMemberColumns);
  connect(grid_, &ListGrid::Reloaded, paging_, &PagingBar::UpdateStatus);
  connect(grid_, &ListGrid::RowActivated, this,
          [this](int row) { desk_.openers.Open("qmUsers", members_->Model().Value(row, "Id").AsInt32()); });
  connect(DeleteAction(), &QAction::triggered, this, &GroupWindow::DeleteGroup);
}

// The grid and the paging bar go before the list they show.
GroupWindow::~GroupWindow() {
  delete grid_;
  delete paging_;
}

GroupWindow* GroupWindow::Open(Desk& desk, std::int32_t id) {
  return OpenItem<GroupWindow>(desk.access, id, GroupOperations().fetch, [&] { return new GroupWindow(desk, id); });
}

QString GroupWindow::Caption() const {
  const QString name = FieldText(Item().Table(), "GroupName");
  return name.isEmpty() ? tr("Group Details") : name;
}

data::Fields GroupWindow::NewItemFields() const {
  return {{"Id", data::FieldType::kInt32, 0, data::kFieldKey}, {"GroupName", data::FieldType::kString, 50, 0}};
}

// The member list is fetched with the group, once; a cancel shows the group again but keeps it.
void GroupWindow::ShowItem() {
  name_->setText(FieldText(Item().Table(), "GroupName"));
  name_->setFocus();
  name_->home(false);
  FetchList(tr("Getting users"), *members_);
  paging_->UpdateStatus();
}

void GroupWindow::ShowMemberColumns() {
  const ListTableModel& model = members_->Model();
  if (model.columnCount() == 0) return;
  QHeaderView* header = grid_->View()->header();
  for (int column = 0; column < model.columnCount(); ++column) {
    const std::string field = model.FieldName(column).toStdString();
    grid_->View()->setColumnHidden(
        column, std::find(std::begin(kMemberColumns), std::end(kMemberColumns), field) == std::end(kMemberColumns));
  }
  for (int place = 0; place < static_cast<int>(std::size(kMemberColumns)); ++place) {
    const int column = model.FieldColumn(kMemberColumns[place]);
    if (column >= 0) header->moveSection(header->visualIndex(column), place);
  }
  header->resizeSection(model.FieldColumn("Id"), 60);
  header->resizeSection(model.FieldColumn("UserName"), 160);
  // Until the user orders the grid, its indicator shows the list's own order.
  if (grid_->SortColumns().empty()) header->setSortIndicator(model.FieldColumn("FileAs"), Qt::DescendingOrder);
}

void GroupWindow::GroupsChanged() { desk_.lists.List("refGroups").Subscriber().Refresh(); }

bool GroupWindow::SaveItem() {
  if (!Item().Save()) return false;
  GroupsChanged();
  return true;
}

void GroupWindow::OpenNewItem() { GroupWizard::ShowWizard(desk_); }

void GroupWindow::DeleteGroup() {
  if (!Prompts().AskConfirm(tr("Are you sure you want to delete this group?"))) return;
  const bool deleted = RunShowingErrors(Prompts(), [this] {
    Prompts().SetStatus(tr("Deleting group"));
    Item().Table().Delete(0);
    const bool sent = SendChanges({&Item().Table()}, Access(), desk_.check, GroupUpdate());
    Prompts().SetStatus({});
    return sent;
  });
  Prompts().SetStatus({});
  if (!deleted) {
    Item().CancelChanges();  // the refused deletion is not sent again by a later save
    return;
  }
  GroupsChanged();
  close();
}

QString GroupWindow::ItemReport() const {
  RecordReport report(tr("Group Details"));
  report.Value(tr("Group Name"), name_->text());
  QList<QStringList> rows;
  const ListTableModel& model = members_->Model();
  for (int row = 0; row < model.rowCount(); ++row) {
    const auto text = [&](const char* field) {
      const data::Value& value = model.Value(row, field);
      return value.IsNull() ? QString() : QString::fromStdString(value.AsString());
    };
    rows.push_back({text("UserName"), text("FileAs")});
  }
  report.Table({tr("User Name"), tr("File As")}, rows);
  return report.Html();
}

void GroupWindow::Retranslate() {
  name_caption_->setText(tr("Group Name"));
  name_->setToolTip(tr("The name used to refer to this group"));
  members_->Model().SetCaption("UserName", tr("User Name"));
  members_->Model().SetCaption("FileAs", tr("File As"));
  paging_->SetDataFetchText(tr("Getting users"));
  paging_->SetNoStatusText(tr("No users defined"));
  paging_->SetStatusText(tr("Rows %1 to %2 of %3 total"));
  paging_->UpdateStatus();
  RecordWindow::Retranslate();
}

}  // namespace vex::client
