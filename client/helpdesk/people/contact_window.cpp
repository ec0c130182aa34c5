/*
 * Record window of one contact, made of a details page and an activity page inside a
 * NavigatedPages. Text fields go through FieldEditors and the help-desk settings through
 * BoundFields, both writing into the record's table; the organisation box writes its text straight
 * into the Organization field. ShowItem fills every editor, fetches the organisation and
 * technician lists, and decides from the current user's identity and rights whether the record may
 * be changed. SaveItem fills a blank File As before saving and afterwards announces on
 * spkContacts.
 */
#include "client/helpdesk/people/contact_window.h"

#include <QAction>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "client/helpdesk/people/bound_fields.h"
#include "client/helpdesk/people/customer_activity_page.h"
#include "client/helpdesk/people/details_report.h"
#include "client/helpdesk/people/file_as.h"
#include "client/helpdesk/people/list_lookup_box.h"
#include "client/helpdesk/people/people_operations.h"
#include "client/helpdesk/people/window_steps.h"
#include "client/shell/listviews/reference_list_view.h"
#include "client/shell/windows/field_editors.h"
#include "client/shell/windows/navigated_pages.h"
#include "vex/lib/module_rights.h"

namespace vex::client {
namespace {

using data::FieldType;

// The values are page indexes, so they must follow the order of the AddPage calls in the
// constructor.
enum Page { kDetails, kActivity };

}  // namespace

ContactWindow::ContactWindow(Desk& desk)
    : RecordWindow("frmContactDetails", desk.access, desk.check, "Contacts", ContactOperations()),
      desk_(desk),
      editors_(new FieldEditors(Item().Table(), "People", this)),
      fields_(new BoundFields(Item().Table(), this)),
      pages_(new NavigatedPages) {
  // The machines that name this contact are loaded with the record for display only; ShowItem
  // hands them to the machines list.
  Item().AddDetail("CustomerReferences", DetailUse::kShownOnly);
  // DetailsPage and ActivityPage run here, after editors_ and fields_ exist, because both pages
  // use them.
  pages_->AddPage(DetailsPage());
  pages_->AddPage(ActivityPage());
  setCentralWidget(pages_);
  resize(880, 600);
  DeleteAction()->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
  connect(pages_->Navigation(), &QListWidget::currentRowChanged, this, &ContactWindow::ShowPage);
  // The delete step asks for confirmation with these texts and gets a callback that announces on
  // spkContacts with a status text.
  connect(DeleteAction(), &QAction::triggered, this, [this] {
    DeleteFromWindow(desk_, *this, Prompts(), ContactOperations().update,
                     tr("Are you sure you want to delete this contact?"), tr("Deleting contact"),
                     [&desk = desk_, &prompts = desk_.prompts] {
                       SpeakWithStatus(desk, prompts, "spkContacts", tr("Getting contacts"));
                     });
  });
}

ContactWindow* ContactWindow::Open(Desk& desk, std::int32_t id) {
  return OpenItem<ContactWindow>(desk.access, id, ContactOperations().fetch, [&] { return new ContactWindow(desk); });
}

ContactWindow* ContactWindow::CreateNew(Desk& desk) {
  return RecordWindow::CreateNew<ContactWindow>([&] { return new ContactWindow(desk); },
                                                [](ContactWindow& window) {
                                                  // IsCustomer and CustomerAutoPriority are required
                                                  // fields, so a new record gets values for them
                                                  // before it is shown.
                                                  window.Item().Set("IsCustomer", false);
                                                  window.Item().Set("CustomerAutoPriority", 3);
                                                });
}

QWidget* ContactWindow::DetailsPage() {
  auto* names = new QFormLayout;
  // The maximum lengths match the field sizes in NewItemFields: 50 for the names, 100 for File As,
  // 255 and 30 below.
  editors_->Line(*names, "txtFirstName", "FirstName", QT_TRANSLATE_NOOP("People", "First Name"), 50);
  editors_->Line(*names, "txtLastName", "LastName", QT_TRANSLATE_NOOP("People", "Last Name"), 50);
  editors_->Line(*names, "txtFileAs", "FileAs", QT_TRANSLATE_NOOP("People", "File As"), 100);
  // The list offers organisations by Description, but the contact keeps only the text, never an
  // organisation Id.
  organization_ = new ListLookupBox(desk_.lists.List("refOrganizations").Model(), "Id", "Description", true);
  organization_->setObjectName("cboOrganization");
  organization_->lineEdit()->setMaxLength(255);
  names->addRow(texts_.Text(new QLabel, QT_TRANSLATE_NOOP("People", "Organization")), organization_);
  editors_->Line(*names, "txtJobTitle", "JobTitle", QT_TRANSLATE_NOOP("People", "Job Title"), 255);
  auto* phones = new QFormLayout;
  editors_->Line(*phones, "txtEmail", "Email", QT_TRANSLATE_NOOP("People", "Email"), 255);
  editors_->Line(*phones, "txtWorkPhone", "WorkPhone", QT_TRANSLATE_NOOP("People", "Work Phone"), 30);
  editors_->Line(*phones, "txtHomePhone", "HomePhone", QT_TRANSLATE_NOOP("People", "Home Phone"), 30);
  editors_->Line(*phones, "txtMobilePhone", "MobilePhone", QT_TRANSLATE_NOOP("People", "Mobile Phone"), 30);
  editors_->Line(*phones, "txtFaxNumber", "FaxNumber", QT_TRANSLATE_NOOP("People", "Fax Number"), 30);
  auto* texts = new QFormLayout;
  editors_->Memo(*texts, "txtAddress", "Address", QT_TRANSLATE_NOOP("People", "Address"))->setFixedHeight(70);
  editors_->Memo(*texts, "txtNotes", "Notes", QT_TRANSLATE_NOOP("People", "Notes"));

  user_hint_ = NewHint(texts_.Text(new QLabel, QT_TRANSLATE_NOOP("People",
                                                                 "This contact is an VEX Server user. You can modify "
                                                                 "your own profile from the Tools menu in VEX Deskhub. "
                                                                 "You cannot modify the profiles of other users.")));
  user_hint_->setObjectName("pnlUserHint");
  auto* page = new QWidget;
  page->setObjectName("tabDetails");
  auto* layout = new QGridLayout(page);
  layout->addWidget(texts_.Text(NewHeading(), QT_TRANSLATE_NOOP("People", "Contact Details")), 0, 0, 1, 2);
  layout->addWidget(user_hint_, 1, 0, 1, 2);
  layout->addLayout(names, 2, 0);
  layout->addLayout(phones, 2, 1);
  layout->addLayout(texts, 3, 0, 1, 2);
  layout->setRowStretch(3, 1);
  layout->setColumnStretch(0, 1);
  layout->setColumnStretch(1, 1);
  // The box's text becomes the Organization string as it is edited; no key from the list is
  // stored.
  connect(organization_, &ListLookupBox::TextEdited, this,
          [this](const QString& name) { Item().Set("Organization", name.toStdString()); });
  return page;
}

QWidget* ContactWindow::ActivityPage() {
  // The activity page shares this window's record and BoundFields, so its check box and priority
  // list write into the same table that SaveItem saves.
  activity_ = new CustomerActivityPage(desk_, Item(), *fields_, Prompts(), "qmContacts", statusBar());
  machines_ = new ReferenceListView("qmContacts");
  machines_->setObjectName("lstReferences");
  machines_->setMaximumHeight(90);
  // The machines row goes into the activity page's own form, below its help-desk settings.
  activity_->Form()->addRow(texts_.Text(new QLabel, QT_TRANSLATE_NOOP("People", "Machines")), machines_);
  connect(machines_, &ReferenceListView::OpenReference, this,
          [this](const ReferenceItem& machine) { OpenMachine(machine.ref_id); });
  return activity_;
}

void ContactWindow::OpenMachine(std::int32_t machine) {
  RunWithStatus(Prompts(), tr("Searching for the item in your inventory"),
                [&] { desk_.references.Open("qmMachines", machine); });
}

// Only a user's contact has a ProfileId, a field that NewItemFields marks as not sent.
bool ContactWindow::IsSystemUser() const { return !Item().Get("ProfileId").IsNull(); }

QString ContactWindow::Caption() const {
  // An empty File As gives the generic title.
  const QString file_as = FieldText(Item().Table(), "FileAs");
  return file_as.isEmpty() ? tr("Contact Details") : file_as;
}

data::Fields ContactWindow::NewItemFields() const {
  // The kFieldNotSent fields (ProfileId, and the assigned technician's name and archived flag) are
  // read only for display, by IsSystemUser and by the activity page.
  return {{"Id", FieldType::kInt32, 0, data::kFieldKey},
          {"ProfileId", FieldType::kInt32, 0, data::kFieldNotSent},
          {"OwnerId", FieldType::kInt32, 0, 0},
          {"IsCustomer", FieldType::kBoolean, 0, data::kFieldRequired},
          {"FileAs", FieldType::kString, 100, 0},
          {"FirstName", FieldType::kString, 50, 0},
          {"LastName", FieldType::kString, 50, 0},
          {"JobTitle", FieldType::kString, 255, 0},
          {"Organization", FieldType::kString, 255, 0},
          {"Email", FieldType::kString, 255, 0},
          {"WorkPhone", FieldType::kString, 30, 0},
          {"HomePhone", FieldType::kString, 30, 0},
          {"MobilePhone", FieldType::kString, 30, 0},
          {"FaxNumber", FieldType::kString, 30, 0},
          {"Address", FieldType::kMemo, 0, 0},
          {"Postal", FieldType::kMemo, 0, 0},
          {"Notes", FieldType::kMemo, 0, 0},
          {"ParentId", FieldType::kInt32, 0, 0},
          {"CustomerAutoPriority", FieldType::kInt32, 0, data::kFieldRequired},
          {"CustomerAutoAssignToId", FieldType::kInt32, 0, 0},
          {"CustomerAutoAssignTo", FieldType::kString, 100, data::kFieldNotSent},
          {"CustomerAutoAssignToArchived", FieldType::kBoolean, 0, data::kFieldNotSent}};
}

void ContactWindow::ShowItem() {
  editors_->Show();
  fields_->Show();
  organization_->ShowText(FieldText(Item().Table(), "Organization"));
  FetchList(tr("Getting organizations"), desk_.lists.List("refOrganizations"));
  // The activity page looks its technician up in the technicians' list, so it is shown inside this
  // fetch.
  Fetch(tr("Getting list of technicians"), [this] {
    activity_->ShowItem();
    return true;
  });
  machines_->Reload(&Item().Detail("CustomerReferences"));
  // Any contact opens for whoever lists it; a user's contact is his profile, which only he or an
  // administrator changes: for others it shows read-only.
  const bool may_change = !IsSystemUser() || ItemId() == desk_.access.CurrentUser().Id ||
                          lib::HasModule(*desk_.access.CurrentUser().Access, contract::TModuleCode::modAdmin);
  // One flag drives the text editors, the organisation box, the activity settings and both save
  // actions. For example, a user without the admin module who opens another user's contact finds
  // them all locked.
  editors_->SetReadOnly(!may_change);
  organization_->setEnabled(may_change);
  activity_->SetReadOnly(!may_change);
  for (QAction* save : {SaveAndCloseAction(), SaveAndNewAction()}) save->setVisible(may_change);
  user_hint_->setVisible(IsSystemUser());
  // A new record has nothing to delete yet, and a user's contact is never deletable from this
  // window.
  DeleteAction()->setVisible(!Item().IsNew() && !IsSystemUser());
  // Without the help desk the navigation is hidden, which leaves only the details page reachable.
  pages_->Navigation()->setVisible(HasHelpDesk(desk_));
  // Every record shown starts on the Details page.
  pages_->ShowPage(kDetails);
}

void ContactWindow::ShowPage(int page) {
  // The help-call history loads only when the Activity page is chosen, not with the record.
  if (page == kActivity) activity_->EnsureHistory();
}

// A blank File As is made from the names, for a new contact as for a stored one.
bool ContactWindow::SaveItem() {
  // When FillBlankFileAs made a File As, the editors are shown again so that its box displays it.
  if (FillBlankFileAs(Item().Table())) editors_->Show();
  if (!Item().Save()) return false;
  // A failed save returns before this, so the announcement follows only a stored contact.
  SpeakWithStatus(desk_, Prompts(), "spkContacts", tr("Getting contacts"));
  return true;
}

// A new contact opens in a separate window with the same defaults as CreateNew.
void ContactWindow::OpenNewItem() { CreateNew(desk_); }

QString ContactWindow::ItemReport() const {
  DetailsReport report(tr("Contact Details"));
  const std::pair<const char*, const char*> shown[] = {
      {QT_TRANSLATE_NOOP("People", "First Name"), "FirstName"},
      {QT_TRANSLATE_NOOP("People", "Last Name"), "LastName"},
      {QT_TRANSLATE_NOOP("People", "File As"), "FileAs"},
      {QT_TRANSLATE_NOOP("People", "Organization"), "Organization"},
      {QT_TRANSLATE_NOOP("People", "Job Title"), "JobTitle"},
      {QT_TRANSLATE_NOOP("People", "Email"), "Email"},
      {QT_TRANSLATE_NOOP("People", "Work Phone"), "WorkPhone"},
      {QT_TRANSLATE_NOOP("People", "Home Phone"), "HomePhone"},
      {QT_TRANSLATE_NOOP("People", "Mobile Phone"), "MobilePhone"},
      {QT_TRANSLATE_NOOP("People", "Fax Number"), "FaxNumber"},
      {QT_TRANSLATE_NOOP("People", "Notes"), "Notes"},
      {QT_TRANSLATE_NOOP("People", "Address"), "Address"}};
  // Captions are translated as the report is built. Notes come before Address here, unlike the
  // form.
  for (const auto& [caption, field] : shown) report.Value(PeopleText(caption), FieldText(Item().Table(), field));
  return report.Html();
}

void ContactWindow::Retranslate() {
  editors_->Retranslate();
  fields_->Retranslate();
  texts_.Retranslate();
  activity_->Retranslate();
  pages_->SetCaption(kDetails, tr("Contact"));
  pages_->SetCaption(kActivity, tr("Activity"));
  // The window's own parts are retranslated first and the base window last.
  RecordWindow::Retranslate();
}

}  // namespace vex::client
