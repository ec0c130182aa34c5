/*
 * Shows one user in a record window with two pages: a details page of field editors bound to his
 * record, and a rights page of module check boxes and a group list bound to a UserRights object.
 * Showing an item fills the fields, loads the rights the first time that id is shown, and reverts
 * them on later showings. Saving sends the record, the module rights and the group ids in one
 * UpdateUserEx call, then marks the rights saved and refreshes the contact and group lists. Delete
 * goes through UpdateUsers, and Reset Password asks the server for a new password.
 */
#include "client/helpdesk/admin/user_window.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "client/helpdesk/admin/page_title.h"
#include "client/helpdesk/admin/record_report.h"
#include "client/shell/session/admin_setup.h"
#include "client/shell/windows/busy_action.h"
#include "client/shell/windows/field_editors.h"
#include "client/shell/windows/navigated_pages.h"

namespace vex::client {
namespace {

using contract::TModuleCode;

// The captions of the user's fields, in the order of his report.
constexpr std::pair<const char*, const char*> kReportFields[] = {
    {QT_TRANSLATE_NOOP("Admin", "User Name"), "UserName"},
    {QT_TRANSLATE_NOOP("Admin", "File As"), "FileAs"},
    {QT_TRANSLATE_NOOP("Admin", "First Name"), "FirstName"},
    {QT_TRANSLATE_NOOP("Admin", "Last Name"), "LastName"},
    {QT_TRANSLATE_NOOP("Admin", "Organization"), "Organization"},
    {QT_TRANSLATE_NOOP("Admin", "Job Title"), "JobTitle"},
    {QT_TRANSLATE_NOOP("Admin", "Email"), "Email"},
    {QT_TRANSLATE_NOOP("Admin", "Work Phone"), "WorkPhone"},
    {QT_TRANSLATE_NOOP("Admin", "Home Phone"), "HomePhone"},
    {QT_TRANSLATE_NOOP("Admin", "Mobile Phone"), "MobilePhone"},
    {QT_TRANSLATE_NOOP("Admin", "Fax Number"), "FaxNumber"},
    {QT_TRANSLATE_NOOP("Admin", "Address"), "Address"},
    {QT_TRANSLATE_NOOP("Admin", "Notes"), "Notes"}};

// RightsPage takes entry i's caption from its own captions array by index, so the two arrays must
// stay in the same order.
constexpr std::pair<TModuleCode, const char*> kModuleBoxes[] = {{TModuleCode::modAdmin, "chkAdministration"},
                                                                {TModuleCode::modCalendar, "chkCalendar"},
                                                                {TModuleCode::modHelpDesk, "chkHelpDesk"},
                                                                {TModuleCode::modInventory, "chkInventory"},
                                                                {TModuleCode::modReportLoom, "chkReportLoom"}};

// Shared by the constructor and Open, so both fetch the record the same way.
BinaryAnswer FetchUser(contract::IVexService& service, const std::string& token, std::int32_t id,
                       contract::TResultCode& code) {
  return service.GetUser(token, id, code);
}

// Deletion sends only the record's delta through UpdateUsers, with no rights or group ids.
UpdateCall DeleteCall() {
  return [](contract::IVexService& service, const std::string& token, const rpc::Binary* delta,
            contract::TResultCode& code) { return service.UpdateUsers(token, delta, code); };
}

}  // namespace

UserWindow::UserWindow(Desk& desk)
    : RecordWindow("frmUserDetails", desk.access, desk.check, "Users",
                   {FetchUser,
                    // The record, the rights and the groups travel in one call (no window shows
                    // without his rights loaded).
                    [this](contract::IVexService& service, const std::string& token, const rpc::Binary* delta,
                           contract::TResultCode& code) {
                      // Built at call time from the edited rights, so the save sends what the
                      // boxes show; the object from Access() lives until the end of this call,
                      // which is all .get() needs.
                      return service.UpdateUserEx(token, ItemId(), delta, rights_.Access().get(), rights_.GroupIds(),
                                                  code);
                    }}),
      desk_(desk),
      pages_(new NavigatedPages),
      groups_(new QListWidget),
      reset_password_(new QAction(this)) {
  // Made before the pages are built, because DetailsPage adds its editors to it.
  details_ = new FieldEditors(Item().Table(), "Admin", this);
  // Each save reports as read the rights last loaded or saved, in the form AsRead builds, beside
  // the record.
  Item().sent_as_read = [this] { return rights_.AsRead(); };
  reset_password_->setObjectName("actResetPassword");
  AddCommand(reset_password_);
  DeleteAction()->setVisible(true);
  pages_->AddPage(DetailsPage());
  pages_->AddPage(RightsPage());
  setCentralWidget(pages_);
  resize(960, 560);
  connect(DeleteAction(), &QAction::triggered, this, &UserWindow::DeleteUser);
  connect(reset_password_, &QAction::triggered, this, &UserWindow::ResetPassword);
}

UserWindow* UserWindow::Open(Desk& desk, std::int32_t id) {
  return OpenItem<UserWindow>(desk.access, id, FetchUser, [&] { return new UserWindow(desk); });
}

QWidget* UserWindow::DetailsPage() {
  auto* names = new QFormLayout;
  auto* contact = new QFormLayout;
  auto* notes = new QFormLayout;
  details_->Line(*names, "txtUserName", "UserName", QT_TRANSLATE_NOOP("Admin", "User Name"), kUserNameLength);
  details_->Line(*names, "txtFileAs", "FileAs", QT_TRANSLATE_NOOP("Admin", "File As"), 100);
  details_->Line(*names, "txtFirstName", "FirstName", QT_TRANSLATE_NOOP("Admin", "First Name"), 50);
  details_->Line(*names, "txtLastName", "LastName", QT_TRANSLATE_NOOP("Admin", "Last Name"), 50);
  details_->Line(*names, "txtJobTitle", "JobTitle", QT_TRANSLATE_NOOP("Admin", "Job Title"), 255);
  details_->Line(*names, "txtOrganization", "Organization", QT_TRANSLATE_NOOP("Admin", "Organization"), 255);
  details_->Line(*contact, "txtEmail", "Email", QT_TRANSLATE_NOOP("Admin", "Email"), kUserEmailLength);
  details_->Line(*contact, "txtWorkPhone", "WorkPhone", QT_TRANSLATE_NOOP("Admin", "Work Phone"), 30);
  details_->Line(*contact, "txtHomePhone", "HomePhone", QT_TRANSLATE_NOOP("Admin", "Home Phone"), 30);
  details_->Line(*contact, "txtMobilePhone", "MobilePhone", QT_TRANSLATE_NOOP("Admin", "Mobile Phone"), 30);
  details_->Line(*contact, "txtFaxNumber", "FaxNumber", QT_TRANSLATE_NOOP("Admin", "Fax Number"), 30);
  details_->Memo(*notes, "txtAddress", "Address", QT_TRANSLATE_NOOP("Admin", "Address"))->setFixedHeight(70);
  details_->Memo(*notes, "txtNotes", "Notes", QT_TRANSLATE_NOOP("Admin", "Notes"));

  auto* page = new QWidget;
  page->setObjectName("tabUser");
  auto* layout = new QGridLayout(page);
  // Row 0 holds the title across both columns, row 1 holds the name fields on the left and the
  // contact fields on the right, and row 2 holds the notes across both columns and takes the spare
  // height.
  layout->addWidget(captions_.Text(NewPageTitle(), QT_TRANSLATE_NOOP("Admin", "User Details")), 0, 0, 1, 2);
  layout->addLayout(names, 1, 0);
  layout->addLayout(contact, 1, 1, Qt::AlignTop);
  layout->addLayout(notes, 2, 0, 1, 2);
  layout->setRowStretch(2, 1);
  layout->setColumnStretch(0, 1);
  layout->setColumnStretch(1, 1);
  return page;
}

QWidget* UserWindow::RightsPage() {
  auto* modules = captions_.Text(new QGroupBox, QT_TRANSLATE_NOOP("Admin", "Modules"));
  auto* module_list = new QVBoxLayout(modules);
  const char* captions[] = {QT_TRANSLATE_NOOP("Admin", "Administration"), QT_TRANSLATE_NOOP("Admin", "Calendar"),
                            QT_TRANSLATE_NOOP("Admin", "Helpdesk"), QT_TRANSLATE_NOOP("Admin", "Inventory"),
                            QT_TRANSLATE_NOOP("Admin", "Report Loom")};
  // The index walks kModuleBoxes and captions together.
  for (std::size_t i = 0; i < std::size(kModuleBoxes); ++i) {
    const auto [module, name] = kModuleBoxes[i];
    auto* box = captions_.Text(new QCheckBox, captions[i]);
    box->setObjectName(name);
    module_list->addWidget(box);
    // Kept so that ShowRights can tick each module's box.
    modules_[module] = box;
    // The structured binding is copied into an init-capture because the lambda cannot capture the
    // binding itself.
    connect(box, &QCheckBox::toggled, this, [this, module = module](bool on) {
      // While ShowRights fills the boxes, toggles are ignored, so filling them does not mark the
      // rights changed.
      if (!showing_rights_) rights_.SetModule(module, on);
    });
  }
  module_list->addStretch();

  auto* groups = captions_.Text(new QGroupBox, QT_TRANSLATE_NOOP("Admin", "Groups"));
  auto* group_list = new QVBoxLayout(groups);
  groups_->setObjectName("lstGroups");
  group_list->addWidget(groups_);
  // Each item keeps its group's id: the rows of the list and of the server's answer need not align.
  connect(groups_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    // The id is read from the item's UserRole data, which ShowRights sets when it makes the item.
    if (!showing_rights_) rights_.SetMember(item->data(Qt::UserRole).toInt(), item->checkState() == Qt::Checked);
  });

  auto* page = new QWidget;
  page->setObjectName("tabRights");
  auto* layout = new QGridLayout(page);
  layout->addWidget(captions_.Text(NewPageTitle(), QT_TRANSLATE_NOOP("Admin", "Rights")), 0, 0, 1, 2);
  layout->addWidget(modules, 1, 0);
  layout->addWidget(groups, 1, 1);
  layout->setColumnStretch(1, 1);
  return page;
}

// The window counts as changed when either the record or the rights changed.
bool UserWindow::HasChanges() const { return RecordWindow::HasChanges() || rights_.Changed(); }

QString UserWindow::Caption() const {
  const QString file_as = FieldText(Item().Table(), "FileAs");
  // An empty FileAs, as on a record without one, gives the caption "User Details".
  return file_as.isEmpty() ? tr("User Details") : file_as;
}

// The first showing loads the rights (a window whose rights did not load does not open); a later
// one (after Cancel) puts back what was loaded.
void UserWindow::ShowItem() {
  details_->Show();
  // Loaded compares the stored user id, so a window showing a different id loads again.
  if (!rights_.Loaded(ItemId())) {
    Fetch(tr("Getting user rights"), [this] { return rights_.Load(Access(), desk_.check, ItemId()); });
  } else {
    // Drops unsaved edits in the boxes and list, putting back what was last loaded or saved.
    rights_.Revert();
  }
  ShowRights();
}

void UserWindow::ShowRights() {
  // Raised around every change made in code, so the toggled and itemChanged signals fired here do
  // not reach rights_.
  showing_rights_ = true;
  for (const auto& [module, box] : modules_) box->setChecked(rights_.HasModule(module));
  // The list is rebuilt each time, and each item keeps its group's id in UserRole.
  groups_->clear();
  for (const UserRights::Group& group : rights_.Groups()) {
    auto* item = new QListWidgetItem(group.name, groups_);
    item->setData(Qt::UserRole, group.id);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(group.member ? Qt::Checked : Qt::Unchecked);
  }
  showing_rights_ = false;
}

bool UserWindow::SaveItem() {
  // Read before the save, because Saved clears the flag.
  const bool rights_changed = rights_.Changed();
  // On a refused save the rights stay changed and no list refreshes.
  if (!Item().Save()) return false;
  rights_.Saved();
  // The group lists refresh only when the rights had changed.
  ListsChanged(rights_changed);
  return true;
}

// A user is a contact: the contacts' lists reload; his groups changed, or he went, the groups'
// member counts too.
void UserWindow::ListsChanged(bool groups) {
  desk_.lists.Speaker("spkContacts").Speak();
  if (groups) desk_.lists.List("refGroups").Subscriber().Refresh();
}

void UserWindow::OpenNewItem() { desk_.openers.Create("qmUsers"); }

void UserWindow::DeleteUser() {
  if (!Prompts().AskConfirm(tr("Are you sure you want to delete this VEX user?"))) return;
  const bool deleted = RunShowingErrors(Prompts(), [this] {
    // Marks row 0 of the record's table deleted and sends only that table.
    Item().Table().Delete(0);
    return SendChanges({&Item().Table()}, Access(), desk_.check, DeleteCall());
  });
  if (!deleted) {
    Item().CancelChanges();  // the refused deletion is not sent again by a later save
    return;
  }
  // Clears the rights' changed flag before the window closes.
  rights_.Saved();
  // The departed user leaves his groups, so the group lists refresh too.
  ListsChanged(true);
  close();
}

void UserWindow::ResetPassword() {
  RunShowingErrors(Prompts(), [this] {
    const contract::TResultCode code = Access().Service().ResetPassword(Access().Token(), ItemId());
    // The server refuses while it has no initial password to give.
    if (code == contract::TResultCode::VEX_RESULT_PASSWORD_FAILURE) {
      Prompts().ShowMessage(tr("The password cannot be reset while VEX Server has no initial password.") + ' ' +
                            tr("An administrator gives it in Tools > Settings, on the Miscellaneous page."));
      return false;
    }
    // Any other code goes to the desk's check, and only a passing check shows the success message.
    if (!desk_.check(code)) return false;
    Prompts().ShowMessage(tr("User's Password reset successfully"));
    return true;
  });
}

QString UserWindow::ItemReport() const {
  RecordReport report(tr("User Details"));
  // Captions are translated when the report is made, in the same "Admin" context the editors use.
  for (const auto& [caption, field] : kReportFields)
    report.Value(Text("Admin", caption), FieldText(Item().Table(), field));
  return report.Html();
}

void UserWindow::showEvent(QShowEvent* event) {
  // Each showing opens on the User page.
  pages_->ShowPage(0);
  RecordWindow::showEvent(event);
}

void UserWindow::Retranslate() {
  details_->Retranslate();
  captions_.Retranslate();
  pages_->SetCaption(0, tr("User"));
  pages_->SetCaption(1, tr("Rights"));
  reset_password_->setText(tr("Reset Password"));
  reset_password_->setToolTip(tr("Reset the user's password"));
  // Captions are set here first, then the base window retranslates its own parts.
  RecordWindow::Retranslate();
}

}  // namespace vex::client
