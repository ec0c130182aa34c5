/*
 * Builds the organisation record window on RecordWindow. It has a Details page of bound line, memo
 * and category-check editors, and an Activity page from CustomerActivityPage; NavigatedPages
 * switches between them. RecordWindow drives the item through the overrides here. NewItemFields
 * describes a new item's table and CreateNew fills its defaults. ShowItem refreshes the editors
 * and fetches the activity data. SaveItem saves and asks the contact and organisation lists to
 * reload, and ItemReport renders the fields as HTML. The editors and bound fields are built over
 * Item().Table() in the initializer list, before the pages that use them.
 */
#include "client/helpdesk/people/organization_window.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "client/helpdesk/people/bound_fields.h"
#include "client/helpdesk/people/customer_activity_page.h"
#include "client/helpdesk/people/details_report.h"
#include "client/helpdesk/people/people_operations.h"
#include "client/helpdesk/people/window_steps.h"
#include "client/shell/windows/field_editors.h"
#include "client/shell/windows/navigated_pages.h"

namespace vex::client {
namespace {

using data::FieldType;

// Page indexes follow the order in which the constructor adds the pages: details first, activity
// second.
enum Page { kDetails, kActivity };

// The categories an organisation may be in, by field.
constexpr std::pair<const char*, const char*> kCategories[] = {
    {"IsManagedSite", QT_TRANSLATE_NOOP("People", "Managed Site")},
    {"IsPublisher", QT_TRANSLATE_NOOP("People", "Publisher")},
    {"IsVendor", QT_TRANSLATE_NOOP("People", "Vendor")},
    {"IsServiceProvider", QT_TRANSLATE_NOOP("People", "Service Provider")}};

// A null flag counts as false, so a category left unset reports unchecked.
bool Flag(const data::ClientTable& item, const char* field) {
  const data::Value& value = item.Get(0, field);
  return !value.IsNull() && value.AsBoolean();
}

}  // namespace

OrganizationWindow::OrganizationWindow(Desk& desk)
    : RecordWindow("frmOrganizationDetails", desk.access, desk.check, "Organizations", OrganizationOperations()),
      desk_(desk),
      editors_(new FieldEditors(Item().Table(), "People", this)),
      fields_(new BoundFields(Item().Table(), this)),
      pages_(new NavigatedPages) {
  pages_->AddPage(DetailsPage());
  pages_->AddPage(ActivityPage());
  setCentralWidget(pages_);
  resize(880, 620);
  DeleteAction()->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
  // The history is requested only on switching to the Activity page, not in every ShowItem.
  connect(pages_->Navigation(), &QListWidget::currentRowChanged, this, [this](int page) {
    if (page == kActivity) activity_->EnsureHistory();
  });
  // DeleteFromWindow gets the update call, a confirmation question, a status text, and a callback
  // that asks the organisation lists to reload.
  connect(DeleteAction(), &QAction::triggered, this, [this] {
    DeleteFromWindow(desk_, *this, Prompts(), OrganizationOperations().update,
                     tr("Are you sure you want to delete this organization?"), tr("Deleting organization"),
                     [&desk = desk_] { SpeakWithStatus(desk, desk.prompts, "spkOrganizations", tr("Getting contacts")); });
  });
}

OrganizationWindow* OrganizationWindow::Open(Desk& desk, std::int32_t id) {
  return OpenItem<OrganizationWindow>(desk.access, id, OrganizationOperations().fetch,
                                      [&] { return new OrganizationWindow(desk); });
}

OrganizationWindow* OrganizationWindow::CreateNew(Desk& desk) {
  return RecordWindow::CreateNew<OrganizationWindow>(
      [&] { return new OrganizationWindow(desk); },
      [](OrganizationWindow& window) {
        // Fills the fields that NewItemFields marks required: every flag false and
        // CustomerAutoPriority 3.
        for (const char* flag : {"IsManagedSite", "IsPublisher", "IsVendor", "IsServiceProvider", "IsCustomer"})
          window.Item().Set(flag, false);
        window.Item().Set("CustomerAutoPriority", 3);
      });
}

QWidget* OrganizationWindow::DetailsPage() {
  auto* addresses = new QFormLayout;
  // The name editor is kept so ShowItem can focus it. The lengths passed, 255 and 30, match the
  // field sizes in NewItemFields.
  name_ = editors_->Line(*addresses, "txtDescription", "Description", QT_TRANSLATE_NOOP("People", "Description"), 255);
  editors_->Line(*addresses, "txtGeneralEmail", "GeneralEmail", QT_TRANSLATE_NOOP("People", "General Email"), 255);
  editors_->Line(*addresses, "txtSalesEmail", "SalesEmail", QT_TRANSLATE_NOOP("People", "Sales Email"), 255);
  editors_->Line(*addresses, "txtSupportEmail", "SupportEmail", QT_TRANSLATE_NOOP("People", "Support Email"), 255);
  editors_->Line(*addresses, "txtNewsGroups", "NewsGroups", QT_TRANSLATE_NOOP("People", "Newsgroups"), 255);
  auto* phones = new QFormLayout;
  editors_->Line(*phones, "txtGeneralPhone", "GeneralPhone", QT_TRANSLATE_NOOP("People", "General Phone"), 30);
  editors_->Line(*phones, "txtSalesPhone", "SalesPhone", QT_TRANSLATE_NOOP("People", "Sales Phone"), 30);
  editors_->Line(*phones, "txtSupportPhone", "SupportPhone", QT_TRANSLATE_NOOP("People", "Support Phone"), 30);
  editors_->Line(*phones, "txtFaxNumber", "FaxNumber", QT_TRANSLATE_NOOP("People", "Fax Number"), 30);
  editors_->Line(*phones, "txtWebSite", "WebSite", QT_TRANSLATE_NOOP("People", "Web Site"), 255);
  auto* texts = new QFormLayout;
  editors_->Memo(*texts, "txtAddress", "Address", QT_TRANSLATE_NOOP("People", "Physical Address"))->setFixedHeight(60);
  editors_->Memo(*texts, "txtPostal", "Postal", QT_TRANSLATE_NOOP("People", "Postal Address"))->setFixedHeight(60);
  editors_->Memo(*texts, "txtNotes", "Notes", QT_TRANSLATE_NOOP("People", "Notes"));
  auto* categories = texts_.Text(new QGroupBox, QT_TRANSLATE_NOOP("People", "Categories"));
  auto* category_layout = new QHBoxLayout(categories);
  for (const auto& [field, caption] : kCategories)
    category_layout->addWidget(texts_.Text(fields_->Check((std::string("chk") + field).c_str(), field), caption));
  category_layout->addStretch(1);

  auto* page = new QWidget;
  page->setObjectName("tabDetails");
  auto* layout = new QGridLayout(page);
  layout->addWidget(texts_.Text(NewHeading(), QT_TRANSLATE_NOOP("People", "Organization Details")), 0, 0, 1, 2);
  layout->addLayout(addresses, 1, 0);
  layout->addLayout(phones, 1, 1);
  layout->addLayout(texts, 2, 0, 1, 2);
  layout->addWidget(categories, 3, 0, 1, 2);
  // Row 2, the memo editors, takes any extra height, and the two form columns share the width
  // equally.
  layout->setRowStretch(2, 1);
  layout->setColumnStretch(0, 1);
  layout->setColumnStretch(1, 1);
  return page;
}

QWidget* OrganizationWindow::ActivityPage() {
  // The activity page shares this window's item, bound fields and prompts. The registered email
  // editor goes into that page's form, not onto the Details page.
  activity_ = new CustomerActivityPage(desk_, Item(), *fields_, Prompts(), "qmOrganizations", statusBar());
  editors_->Line(*activity_->Form(), "txtRegisteredEmail", "RegisteredEmail",
                 QT_TRANSLATE_NOOP("People", "Registered Email"), 255);
  return activity_;
}

QString OrganizationWindow::Caption() const {
  const QString name = FieldText(Item().Table(), "Description");
  return name.isEmpty() ? tr("Organization Details") : name;
}

// Describes the table of a new organisation. Id is the key, the five flags and
// CustomerAutoPriority are required, and the two CustomerAutoAssignTo display fields are marked
// not sent.
data::Fields OrganizationWindow::NewItemFields() const {
  data::Fields fields = {{"Id", FieldType::kInt32, 0, data::kFieldKey}, {"OwnerId", FieldType::kInt32, 0, 0}};
  for (const char* flag : {"IsManagedSite", "IsPublisher", "IsVendor", "IsServiceProvider", "IsCustomer"})
    fields.push_back({flag, FieldType::kBoolean, 0, data::kFieldRequired});
  fields.push_back({"Description", FieldType::kString, 255, 0});
  for (const char* phone : {"GeneralPhone", "SalesPhone", "SupportPhone", "FaxNumber"})
    fields.push_back({phone, FieldType::kString, 30, 0});
  for (const char* text : {"GeneralEmail", "SalesEmail", "SupportEmail", "RegisteredEmail", "WebSite", "NewsGroups"})
    fields.push_back({text, FieldType::kString, 255, 0});
  for (const char* memo : {"Address", "Postal", "Notes"}) fields.push_back({memo, FieldType::kMemo, 0, 0});
  fields.push_back({"CustomerAutoPriority", FieldType::kInt32, 0, data::kFieldRequired});
  fields.push_back({"CustomerAutoAssignToId", FieldType::kInt32, 0, 0});
  fields.push_back({"CustomerAutoAssignTo", FieldType::kString, 100, data::kFieldNotSent});
  fields.push_back({"CustomerAutoAssignToArchived", FieldType::kBoolean, 0, data::kFieldNotSent});
  return fields;
}

void OrganizationWindow::ShowItem() {
  editors_->Show();
  fields_->Show();
  // The activity page is filled inside Fetch under a technician-list status message. The lambda
  // always reports success.
  Fetch(tr("Getting list of technicians"), [this] {
    activity_->ShowItem();
    return true;
  });
  // Delete shows only for an item that is not new.
  DeleteAction()->setVisible(!Item().IsNew());
  // Without help-desk access the navigation list is hidden, so only the Details page can be
  // reached.
  pages_->Navigation()->setVisible(HasHelpDesk(desk_));
  pages_->ShowPage(kDetails);
  name_->setFocus();
  name_->setCursorPosition(0);
}

bool OrganizationWindow::SaveItem() {
  // A failed save reloads nothing. After a save, both the contact and the organisation lists are
  // asked to reload, each with its own status text.
  if (!Item().Save()) return false;
  SpeakWithStatus(desk_, Prompts(), "spkContacts", tr("Getting contacts"));
  SpeakWithStatus(desk_, Prompts(), "spkOrganizations", tr("Getting organizations"));
  return true;
}

// New, from an open organisation window, opens a separate new window rather than clearing this
// one.
void OrganizationWindow::OpenNewItem() { CreateNew(desk_); }

QString OrganizationWindow::ItemReport() const {
  DetailsReport report(tr("Organization Details"));
  const std::pair<const char*, const char*> shown[] = {
      {QT_TRANSLATE_NOOP("People", "Description"), "Description"},
      {QT_TRANSLATE_NOOP("People", "Web Site"), "WebSite"},
      {QT_TRANSLATE_NOOP("People", "General Email"), "GeneralEmail"},
      {QT_TRANSLATE_NOOP("People", "Sales Email"), "SalesEmail"},
      {QT_TRANSLATE_NOOP("People", "Support Email"), "SupportEmail"},
      {QT_TRANSLATE_NOOP("People", "General Phone"), "GeneralPhone"},
      {QT_TRANSLATE_NOOP("People", "Sales Phone"), "SalesPhone"},
      {QT_TRANSLATE_NOOP("People", "Support Phone"), "SupportPhone"},
      {QT_TRANSLATE_NOOP("People", "Fax Number"), "FaxNumber"},
      {QT_TRANSLATE_NOOP("People", "Newsgroups"), "NewsGroups"},
      {QT_TRANSLATE_NOOP("People", "Physical Address"), "Address"},
      {QT_TRANSLATE_NOOP("People", "Notes"), "Notes"}};
  // Captions are translated when the report is made, and each value comes from FieldText. A
  // Categories heading then lists each flag as a check text.
  for (const auto& [caption, field] : shown) report.Value(PeopleText(caption), FieldText(Item().Table(), field));
  report.Heading(PeopleText(QT_TRANSLATE_NOOP("People", "Categories")));
  for (const auto& [field, caption] : kCategories) report.Value(PeopleText(caption), CheckText(Flag(Item().Table(), field)));
  return report.Html();
}

void OrganizationWindow::Retranslate() {
  editors_->Retranslate();
  fields_->Retranslate();
  texts_.Retranslate();
  activity_->Retranslate();
  // Page captions are set here, so they follow a change of language.
  pages_->SetCaption(kDetails, tr("Organization"));
  pages_->SetCaption(kActivity, tr("Activity"));
  // The base class is retranslated last, after this window's own texts.
  RecordWindow::Retranslate();
}

}  // namespace vex::client
