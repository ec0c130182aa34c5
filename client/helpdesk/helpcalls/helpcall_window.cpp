/*
 * Edits one help call on two pages: the details page (progress, customer, subject, category,
 * details and references) and the activity page (the call's mails and tasks). The record and its
 * References and HelpcallActivity detail tables are read and saved through the operation pair that
 * HelpcallOperations builds. ShowItem copies the record into the widgets while reacting_ is false.
 * Once it ends, the widgets' signal handlers write each user choice back into Item(). After a
 * save, the window speaks spkHelpcalls. A refresh subscriber on the help call, message and task
 * speakers then rereads the record, except during the window's own save.
 */
#include "client/helpdesk/helpcalls/helpcall_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "client/helpdesk/mail/composer_window.h"
#include "client/shell/lists/desk_lookups.h"
#include "client/shell/lists/desk_services.h"
#include "client/shell/lists/list_table_model.h"
#include "client/shell/lists/wall_clock.h"
#include "client/shell/windows/busy_action.h"
#include "vex/lib/references.h"

namespace vex::client {
namespace {

using data::FieldType;
using data::Value;

// The Status value that counts as closed; ShowStatus, CloseCase and ItemReport all test against
// it.
constexpr std::int32_t kClosed = 1;
constexpr std::int32_t kUnassigned = -2;  // the category tree's node for calls without a category
// The item type under which help calls appear in references and task links; it is passed to the
// reference view, WriteReferences and NewTask.
constexpr const char* kHelpcalls = "qmHelpcalls";

// The fetch and update calls handed to RecordWindow. Open also uses the fetch half on its own.
// Both report their outcome through the result code argument.
RecordOperations HelpcallOperations() {
  return {[](contract::IVexService& service, const std::string& token, std::int32_t id, contract::TResultCode& code) {
            return service.GetHelpcallEx(token, id, code);
          },
          [](contract::IVexService& service, const std::string& token, const rpc::Binary* delta,
             contract::TResultCode& code) { return service.UpdateHelpcallsEx(token, delta, code); }};
}

// The two detail datasets as the server sends them, for a new call that is never fetched.
data::Dataset EmptyReferences() {
  // Id is the key field. The column order must match the order in which
  // ReferenceRows::AppendAndPost inserts its values.
  return {"References",
          {{"Id", FieldType::kInt32, 0, data::kFieldKey},
           {"ItemId", FieldType::kInt32},
           {"ItemType", FieldType::kString, 32},
           {"RefId", FieldType::kInt32},
           {"RefType", FieldType::kString, 32},
           {"Description", FieldType::kString, 255, data::kFieldNotSent}},
          {}};
}

// This table has no key field. ShowActivity and OpenActivity read its rows by the column names
// ActionType, RefId, ActionDate and Summary.
data::Dataset EmptyActivity() {
  return {"HelpcallActivity",
          {{"ItemId", FieldType::kInt32},
           {"ActionType", FieldType::kInt32},
           {"RefId", FieldType::kInt32},
           {"ActionDate", FieldType::kDateTime},
           {"Summary", FieldType::kString, 255}},
          {}};
}

// Reference rows written into the window's references table.
class ReferenceRows : public lib::IReferencesTable {
 public:
  // Lets lib::WriteReferences append rows to a window's References detail. It holds a reference to
  // the table, so it must not outlive that table.
  explicit ReferenceRows(data::ClientTable& table) : table_(table) {}
  void AppendAndPost(const lib::ReferenceRow& row) override {
    // The values go in the column order of EmptyReferences: Id, ItemId, ItemType, RefId, RefType,
    // Description.
    table_.Insert({Value(row.Id), Value(row.ItemId), Value(row.ItemType), Value(row.RefId), Value(row.RefType),
                   Value(row.Description)});
  }

 private:
  data::ClientTable& table_;
};

// The line is created without a parent; the form layout it is added to takes ownership.
QLineEdit* ReadOnlyLine(const char* name) {
  auto* line = new QLineEdit;
  line->setObjectName(name);
  line->setReadOnly(true);
  return line;
}

// Null becomes no value; anything else is read as a 32-bit integer.
std::optional<std::int32_t> OptionalInt(const Value& value) {
  return value.IsNull() ? std::nullopt : std::optional<std::int32_t>(value.AsInt32());
}

// Null becomes an invalid QVariant, so an edit list box gets no value rather than 0.
QVariant BoxValue(const Value& value) { return value.IsNull() ? QVariant() : QVariant(value.AsInt32()); }

// Null becomes an empty string; otherwise the date and time are shown in the locale's short
// format.
QString DateText(const Value& value) {
  return value.IsNull() ? QString() : QLocale().toString(ToQVariant(value).toDateTime(), QLocale::ShortFormat);
}

}  // namespace

// Only the calendar dates are compared against now, so the caller reads the clock once. A mail
// (type 0 or 1) stamped today at 14:05 shows as its short time. The same mail stamped yesterday,
// or a task (type 2) stamped today, shows as its short date.
QString ActivityDateText(const data::Value& date, std::int32_t action_type, const QDateTime& now) {
  // A row without a date shows no text.
  if (date.IsNull()) return {};
  const QDateTime when = ToQVariant(date).toDateTime();
  if (action_type != 2 && when.date() == now.date()) return QLocale().toString(when.time(), QLocale::ShortFormat);
  return QLocale().toString(when.date(), QLocale::ShortFormat);
}

HelpcallWindow::HelpcallWindow(Desk& desk)
    : RecordWindow("frmHelpcallDetails", desk.access, desk.check, "Helpcalls", HelpcallOperations()),
      desk_(desk),
      pages_(new NavigatedPages),
      call_number_(new QLabel),
      date_opened_(ReadOnlyLine("txtDateOpened")),
      status_(new EditListBox("cxHelpcallStatus")),
      assigned_to_(new LookupBox("Id", {{"FileAs", 220}})),
      priority_(new EditListBox("cxPriority")),
      date_closed_(ReadOnlyLine("txtDateClosed")),
      customer_(new QComboBox),
      view_customer_(new QPushButton),
      add_customer_(new QPushButton),
      customer_name_(ReadOnlyLine("txtCustomerName")),
      customer_company_(ReadOnlyLine("txtCustomerCompany")),
      customer_email_(ReadOnlyLine("txtCustomerEmail")),
      customer_phone_(ReadOnlyLine("txtCustomerPhone")),
      time_zone_(ReadOnlyLine("txtTimeZone")),
      response_required_(new QCheckBox),
      response_method_(new EditListBox("cxHelpcallResponseMethod")),
      category_caption_(new QLabel),
      category_(new CategoryBox(desk.lists.List("refCategories"))),
      references_caption_(new QLabel),
      references_(new ReferenceListView(kHelpcalls)) {
  // Both details must be registered before FieldEditors and the pages are built, so that fetches
  // and saves carry the references and the activity with the call.
  Item().AddDetail("References");
  Item().AddDetail("HelpcallActivity");
  // The server's call number replaces a new call's temporary one at either end of its references.
  Item().Table().LinkDetail(Item().Detail("References"), "ItemId");
  Item().Table().LinkDetail(Item().Detail("References"), "RefId");
  // The editors bind to the record's main table. BuildDetails calls them, so they must exist
  // before the pages are built.
  fields_ = new FieldEditors(Item().Table(), "HelpcallWindow", this);

  pages_->AddPage(BuildDetails());
  pages_->AddPage(BuildActivity());
  setCentralWidget(pages_);
  // Delete is offered only on the details page of a saved call; ShowItem applies the same rule
  // when it shows a record.
  connect(pages_->Navigation(), &QListWidget::currentRowChanged, this,
          [this](int page) { DeleteAction()->setVisible(page == kDetailsPage && !Item().IsNew()); });

  // Case Closed is a window command, and ShowStatus hides it while the call is already closed.
  case_closed_ = new QAction(this);
  case_closed_->setObjectName("actCaseClosed");
  AddCommand(case_closed_);
  connect(case_closed_, &QAction::triggered, this, &HelpcallWindow::CloseCase);
  connect(DeleteAction(), &QAction::triggered, this, &HelpcallWindow::DeleteCall);

  // The call, its status and its activity of messages and tasks, as this program's saves leave them.
  record_subscriber_ = std::make_unique<lib::RefreshSubscriber>("refHelpcall");
  // Any of the three speakers can trigger a reread. RefreshRecord ignores the ones that arrive
  // during this window's own save.
  record_subscriber_->on_refresh = [this] { RefreshRecord(); };
  for (const char* speaker : {"spkHelpcalls", "spkMessages", "spkTasks"})
    record_subscriber_->Listen(desk_.lists.Speaker(speaker));
  // A reset of the customer list rebuilds the customer box, and the stored customer is chosen
  // again if it is still listed.
  connect(&desk_.lists.List("refCustomerList").Model(), &QAbstractItemModel::modelReset, this,
          &HelpcallWindow::LoadCustomerBox);
  resize(880, 700);
}

HelpcallWindow::~HelpcallWindow() = default;

QWidget* HelpcallWindow::BuildDetails() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* top = new QHBoxLayout;
  top->addWidget(BuildProgress());
  top->addWidget(BuildCustomer(), 1);
  layout->addLayout(top);
  // The form is kept so that ShowReferences can hide the references row when the call has none.
  details_form_ = new QFormLayout;
  fields_->Line(*details_form_, "txtSubject", "Subject", QT_TRANSLATE_NOOP("HelpcallWindow", "Subject"), 255,
                QT_TRANSLATE_NOOP("HelpcallWindow", "A short description of the problem"));
  category_->setObjectName("txtCategory");
  category_caption_->setBuddy(category_);
  details_form_->addRow(category_caption_, category_);
  fields_->Memo(*details_form_, "txtDetails", "Details", QT_TRANSLATE_NOOP("HelpcallWindow", "Details"));
  references_->setObjectName("lstReferences");
  references_->setMaximumHeight(90);
  references_caption_->setBuddy(references_);
  details_form_->addRow(references_caption_, references_);
  layout->addLayout(details_form_, 1);
  // The tree's extra node kUnassigned stands for a null CategoryId; any other key is stored as it
  // is.
  connect(category_, &CategoryBox::CategoryChosen, this, [this](std::int32_t key) {
    // The category the call has already, chosen again, changes nothing to ask about on close.
    const Value chosen = key == kUnassigned ? Value() : Value(key);
    if (chosen != Item().Get("CategoryId")) Item().Set("CategoryId", chosen);
    ShowCategory();
  });
  connect(references_, &ReferenceListView::OpenReference, this, &HelpcallWindow::OpenReference);
  return page;
}

QWidget* HelpcallWindow::BuildProgress() {
  auto* group = new QGroupBox;
  group->setObjectName("grpProgress");
  // captions_ keeps the untranslated source texts; Retranslate turns them into labels, group
  // titles and box texts.
  captions_.emplace_back(group, QT_TR_NOOP("Progress"));
  progress_form_ = new QFormLayout(group);
  const auto row = [this](QWidget* field, const char* name, const char* caption) {
    field->setObjectName(name);
    auto* label = new QLabel;
    label->setBuddy(field);
    captions_.emplace_back(label, caption);
    progress_form_->addRow(label, field);
  };
  row(call_number_, "lblCallNumber", QT_TR_NOOP("Call number"));
  row(date_opened_, "txtDateOpened", QT_TR_NOOP("Date Opened"));
  row(status_, "cboStatus", QT_TR_NOOP("Status"));
  row(assigned_to_, "cboAssignedTo", QT_TR_NOOP("Assigned To"));
  row(priority_, "cboPriority", QT_TR_NOOP("Priority"));
  row(date_closed_, "txtDateClosed", QT_TR_NOOP("Date Closed"));
  // Choices that ShowItem makes while filling the box, and empty choices, are ignored. A real
  // choice updates Status, and ShowStatus then shows or hides Date Closed and the Case Closed
  // command.
  connect(status_, &EditListBox::ValueChosen, this, [this](const QVariant& value) {
    if (!reacting_ || value.isNull()) return;
    Item().Set("Status", value.toInt());
    ShowStatus();
  });
  connect(priority_, &EditListBox::ValueChosen, this, [this](const QVariant& value) {
    if (reacting_ && !value.isNull()) Item().Set("Priority", value.toInt());
  });
  // An empty key clears the assignee to null.
  connect(assigned_to_, &LookupBox::KeyChosen, this, [this](std::optional<std::int32_t> key) {
    if (reacting_) Item().Set("AssignedToId", key ? Value(*key) : Value());
  });
  return group;
}

QWidget* HelpcallWindow::BuildCustomer() {
  auto* group = new QGroupBox;
  group->setObjectName("grpCustomer");
  captions_.emplace_back(group, QT_TR_NOOP("Customer"));
  customer_form_ = new QFormLayout(group);
  customer_->setObjectName("cboCustomer");
  view_customer_->setObjectName("btnViewCustomer");
  add_customer_->setObjectName("btnAddCustomer");
  // The combo box and its View and Add Customer buttons share one form row through this container.
  auto* chooser = new QWidget;
  auto* line = new QHBoxLayout(chooser);
  line->setContentsMargins(0, 0, 0, 0);
  line->addWidget(customer_, 1);
  line->addWidget(view_customer_);
  line->addWidget(add_customer_);
  const auto row = [this](QWidget* field, const char* caption) {
    auto* label = new QLabel;
    label->setBuddy(field);
    captions_.emplace_back(label, caption);
    customer_form_->addRow(label, field);
  };
  row(chooser, QT_TR_NOOP("Customer"));
  row(customer_name_, QT_TR_NOOP("Customer Name"));
  row(customer_company_, QT_TR_NOOP("Organization"));
  row(customer_email_, QT_TR_NOOP("Email"));
  row(customer_phone_, QT_TR_NOOP("Phone"));
  row(time_zone_, QT_TR_NOOP("Time Zone"));
  response_required_->setObjectName("chkResponseRequired");
  captions_.emplace_back(response_required_, QT_TR_NOOP("Response Required"));
  // The check box carries its own caption text, so its row gets an empty label.
  customer_form_->addRow(QString(), response_required_);
  response_method_->setObjectName("cboResponseMethod");
  row(response_method_, QT_TR_NOOP("Preferred Response"));
  // LoadCustomerBox puts each entry's id in Qt::UserRole and its type in UserRole + 1. The blank
  // first entry has no id, so choosing it clears the customer. For example, choosing an entry with
  // id 42 and type kContacts stores CustomerKey{42, kContacts}.
  connect(customer_, &QComboBox::activated, this, [this](int index) {
    if (!reacting_) return;
    const QVariant id = customer_->itemData(index, Qt::UserRole);
    ChooseCustomer(id.isNull() ? std::nullopt
                               : std::optional<CustomerKey>(CustomerKey{
                                     id.toInt(), customer_->itemData(index, Qt::UserRole + 1).toString().toStdString()}));
  });
  connect(add_customer_, &QPushButton::clicked, this, &HelpcallWindow::AddCustomer);
  // View opens the customer stored in the record, not the box's current entry, and does nothing
  // when none is stored. Only contacts and organizations can be opened; any other type shows an
  // error.
  connect(view_customer_, &QPushButton::clicked, this, [this] {
    if (const std::optional<CustomerKey> customer = StoredCustomer()) {
      if (customer->type != kContacts && customer->type != kOrganizations)
        return Prompts().ShowError(tr("Unknown customer type: %1").arg(QString::fromStdString(customer->type)));
      desk_.openers.Open(customer->type, customer->id);
    }
  });
  connect(response_required_, &QCheckBox::toggled, this, [this](bool on) {
    if (reacting_) Item().Set("ResponseRequired", on);
  });
  connect(response_method_, &EditListBox::ValueChosen, this, [this](const QVariant& value) {
    if (reacting_ && !value.isNull()) Item().Set("PreferedResponseMethod", value.toInt());
  });
  return group;
}

QWidget* HelpcallWindow::BuildActivity() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  activity_bar_ = new QToolBar;
  activity_bar_->setObjectName("barActivity");
  activity_bar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // The same two actions serve the toolbar and the context menu, so hiding them in ShowItem hides
  // them in both places.
  new_message_ = activity_bar_->addAction(QString(), this, &HelpcallWindow::NewMessage);
  new_message_->setObjectName("actNewMessage");
  new_task_ = activity_bar_->addAction(QString(), this, &HelpcallWindow::NewTask);
  new_task_->setObjectName("actNewTask");
  activity_hint_ = new QLabel;
  activity_hint_->setObjectName("lblActivityHint");
  activity_hint_->setWordWrap(true);
  activity_ = new QTreeWidget;
  activity_->setObjectName("vwActivity");
  activity_->setColumnCount(3);
  activity_->setRootIsDecorated(false);
  activity_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  activity_->setContextMenuPolicy(Qt::CustomContextMenu);
  activity_->header()->resizeSection(0, 140);
  activity_->header()->resizeSection(1, 50);
  layout->addWidget(activity_bar_);
  layout->addWidget(activity_hint_);
  layout->addWidget(activity_, 1);
  // UserRole holds the row's index in the HelpcallActivity table, not its display position,
  // because ShowActivity sorts the rows.
  connect(activity_, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item) { OpenActivity(item->data(0, Qt::UserRole).toInt()); });
  connect(activity_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // An unsaved call gets no menu, since new messages and tasks need the call's number.
    if (Item().IsNew()) return;
    QMenu menu;
    menu.addAction(new_message_);
    menu.addAction(new_task_);
    menu.exec(activity_->viewport()->mapToGlobal(at));
  });
  return page;
}

// Gives RecordWindow's OpenItem the fetch operation, and a factory that builds a fresh window when
// one is needed.
HelpcallWindow* HelpcallWindow::Open(Desk& desk, std::int32_t id) {
  return OpenItem<HelpcallWindow>(desk.access, id, HelpcallOperations().fetch,
                                  [&] { return new HelpcallWindow(desk); });
}

// A new call's defaults: opened now, new, normal priority, a response by mail required.
void HelpcallWindow::StartNew() {
  // Loading the empty detail layouts lets WriteReferences, ShowReferences and ShowActivity work on
  // a call that was never fetched.
  Item().Detail("References").Load(EmptyReferences());
  Item().Detail("HelpcallActivity").Load(EmptyActivity());
  // The wall clock's now is converted into the record's date-time value.
  Item().Set("DateOpened", FromQVariant(WallClockNow(), FieldType::kDateTime));
  Item().Set("Status", 0);
  Item().Set("Priority", 3);
  Item().Set("ResponseRequired", true);
  Item().Set("PreferedResponseMethod", 0);
}

// StartNew runs on the newly built window to fill in a new call's defaults.
HelpcallWindow* HelpcallWindow::NewHelpcall(Desk& desk) {
  return CreateNew<HelpcallWindow>([&] { return new HelpcallWindow(desk); },
                                   [](HelpcallWindow& window) { window.StartNew(); });
}

HelpcallWindow* HelpcallWindow::CreateWithReferences(Desk& desk, const contract::TReferences& references,
                                                     const std::optional<CustomerKey>& customer) {
  return CreateNew<HelpcallWindow>([&] { return new HelpcallWindow(desk); },
                                   [&](HelpcallWindow& window) {
                                     window.StartNew();
                                     // The adapter lives only for this call of WriteReferences, so
                                     // it cannot outlive the detail table.
                                     ReferenceRows rows(window.Item().Detail("References"));
                                     // The rows take the new call's temporary ItemId. The links
                                     // set up in the constructor swap in the server's number at
                                     // save time.
                                     lib::WriteReferences(rows, window.ItemId(), kHelpcalls, &references);
                                     // Without a customer, the call keeps the null CustomerId that
                                     // StartNew leaves.
                                     if (customer) window.SetCustomer(customer);
                                   });
}

// Before any record is loaded the table has no row, and the result is empty. A null or non-string
// field also gives an empty string.
QString HelpcallWindow::Text(const char* field) const {
  if (Item().Table().RowCount() == 0) return {};
  const Value& value = Item().Get(field);
  return value.Holds<std::string>() ? QString::fromStdString(value.AsString()) : QString();
}

// A new call shows its subject, or "Helpcall Details" when it has none. A saved call 57 shows
// "Helpcall 57", or "Helpcall 57 - Printer" when its subject is Printer.
QString HelpcallWindow::Caption() const {
  const QString subject = Text("Subject");
  if (ItemId() <= 0) return subject.isEmpty() ? tr("Helpcall Details") : subject;
  const QString number = tr("Helpcall %1").arg(ItemId());
  return subject.isEmpty() ? number : number + " - " + subject;
}

// The main row of a call that was never fetched. Status, Priority, ResponseRequired and
// PreferedResponseMethod are required, and StartNew fills each of them. The fields flagged
// kFieldNotSent include the assignee's name and archived flag.
data::Fields HelpcallWindow::NewItemFields() const {
  return {{"Id", FieldType::kInt32, 0, data::kFieldKey},
          {"OwnerId", FieldType::kInt32},
          {"DateOpened", FieldType::kDateTime},
          {"AssignedToId", FieldType::kInt32},
          {"AssignedTo", FieldType::kString, 100, data::kFieldNotSent},
          {"AssignedToArchived", FieldType::kBoolean, 0, data::kFieldNotSent},
          {"CategoryId", FieldType::kInt32},
          {"Subject", FieldType::kString, 255},
          {"Status", FieldType::kInt32, 0, data::kFieldRequired},
          {"Priority", FieldType::kInt32, 0, data::kFieldRequired},
          {"DateClosed", FieldType::kDateTime},
          {"CustomerId", FieldType::kInt32},
          {"CustomerType", FieldType::kString, 30},
          {"CustomerTimezoneOffset", FieldType::kInt32},
          {"ResponseRequired", FieldType::kBoolean, 0, data::kFieldRequired},
          {"PreferedResponseMethod", FieldType::kInt32, 0, data::kFieldRequired},
          {"CustomerName", FieldType::kString, 80},
          {"CustomerCompany", FieldType::kString, 255},
          {"CustomerEmail", FieldType::kString, 255},
          {"CustomerPhone", FieldType::kString, 30},
          {"Details", FieldType::kMemo}};
}

void HelpcallWindow::ShowItem() {
  // With reacting_ false, the value changes made while filling the boxes are not written back into
  // the record; the last line turns the handlers on again.
  reacting_ = false;
  fields_->Show();
  // Only a positive id counts as a saved call: the call number row, the activity commands and
  // Delete depend on it.
  const bool existing = ItemId() > 0;
  progress_form_->setRowVisible(call_number_, existing);
  call_number_->setText(QString::number(ItemId()));
  date_opened_->setText(DateText(Item().Get("DateOpened")));
  ShowStatus();
  ServerList& technicians = desk_.lists.List("refTechnicians");
  // The technician list is fetched first, so the assignee box can match AssignedToId against it.
  FetchList(tr("Getting list of technicians"), technicians);
  assigned_to_->Load(technicians.Model());
  // The stored name and archived flag build the box's text for an assignee the list may lack.
  assigned_to_->SetKey(OptionalInt(Item().Get("AssignedToId")),
                       UnlistedTechnicianText(Item().Get("AssignedTo"), Item().Get("AssignedToArchived")));
  priority_->SetValue(BoxValue(Item().Get("Priority")));
  const Value& required = Item().Get("ResponseRequired");
  // A null flag shows as checked, the same default that StartNew stores.
  response_required_->setChecked(required.IsNull() || required.AsBoolean());
  response_method_->SetValue(BoxValue(Item().Get("PreferedResponseMethod")));
  // The customer list is fetched before the box is filled, so the stored customer can be found in
  // it.
  FetchList(tr("Getting customers"), desk_.lists.List("refCustomerList"));
  LoadCustomerBox();
  ShowCustomer();
  ShowCategory();
  ShowReferences();
  ShowActivity();
  activity_bar_->setVisible(existing);
  activity_hint_->setVisible(!existing);  // the commands need the call's number
  for (QAction* command : {new_message_, new_task_}) command->setVisible(existing);  // their menu too
  DeleteAction()->setVisible(existing && pages_->CurrentPage() == kDetailsPage);
  reacting_ = true;
}

// Called from ShowItem, from the status box and from CloseCase. Date Closed shows only while
// Status equals kClosed, and Case Closed shows only while it does not.
void HelpcallWindow::ShowStatus() {
  const Value& status = Item().Get("Status");
  status_->SetValue(BoxValue(status));
  const bool closed = !status.IsNull() && status.AsInt32() == kClosed;
  progress_form_->setRowVisible(date_closed_, closed);
  date_closed_->setText(DateText(Item().Get("DateClosed")));
  case_closed_->setVisible(!closed);
}

// A null CategoryId shows the translated "Unassigned"; any other id shows the name from the
// category list.
void HelpcallWindow::ShowCategory() {
  const Value& id = Item().Get("CategoryId");
  category_->setText(id.IsNull() ? tr("Unassigned")
                                 : QString::fromStdString(DeskLookups(desk_.lists).CategoryName(id)));
}

void HelpcallWindow::LoadCustomerBox() {
  // This runs both inside ShowItem (reacting_ false) and on a list reset (usually true). The
  // previous value is restored either way.
  const bool was_reacting = reacting_;
  reacting_ = false;
  customer_->clear();
  // Index 0 is the blank entry that stands for no customer.
  customer_->addItem(QString());
  const ListTableModel& rows = desk_.lists.List("refCustomerList").Model();
  for (int row = 0; row < rows.rowCount(); ++row) {
    const Value& name = rows.Value(row, "CustomerName");
    customer_->addItem(name.IsNull() ? QString() : QString::fromStdString(name.AsString()));
    customer_->setItemData(customer_->count() - 1, rows.Value(row, "Id").AsInt32(), Qt::UserRole);
    customer_->setItemData(customer_->count() - 1, QString::fromStdString(rows.Value(row, "CustomerType").AsString()),
                           Qt::UserRole + 1);
  }
  // An entry matches only when both id and type agree, because the box holds two kinds of
  // customer.
  int chosen = 0;
  // A list reset can arrive before any record row exists; StoredCustomer needs a row, so that case
  // selects the blank entry.
  if (const std::optional<CustomerKey> customer = Item().Table().RowCount() > 0 ? StoredCustomer() : std::nullopt) {
    // The first match wins. If nothing matches, the blank entry stays chosen.
    for (int index = 1; index < customer_->count() && chosen == 0; ++index)
      if (customer_->itemData(index, Qt::UserRole).toInt() == customer->id &&
          customer_->itemData(index, Qt::UserRole + 1).toString().toStdString() == customer->type)
        chosen = index;
  }
  customer_->setCurrentIndex(chosen);
  reacting_ = was_reacting;
}

// A null CustomerId means no customer. The type comes from CustomerType and is empty when that
// field is not text.
std::optional<CustomerKey> HelpcallWindow::StoredCustomer() const {
  const Value& id = Item().Get("CustomerId");
  if (id.IsNull()) return std::nullopt;
  return CustomerKey{id.AsInt32(), Text("CustomerType").toStdString()};
}

void HelpcallWindow::SetCustomer(const std::optional<CustomerKey>& customer) {
  // Clearing sets CustomerId to null but CustomerType to an empty string, not null.
  Item().Set("CustomerId", customer ? Value(customer->id) : Value());
  Item().Set("CustomerType", customer ? Value(customer->type) : Value(std::string()));
}

// The customer's texts: the call's own while it names no customer of the address book, else the
// customer's as the server holds them.
void HelpcallWindow::ShowCustomer() {
  const std::optional<CustomerKey> customer = StoredCustomer();
  std::optional<CustomerDetails> details;
  if (!customer)
    details = CustomerDetails{Text("CustomerName").toStdString(), Text("CustomerCompany").toStdString(),
                              Text("CustomerEmail").toStdString(), Text("CustomerPhone").toStdString()};
  else
    details = ReadCustomer(desk_, *customer);
  if (details) ShowCustomerDetails(*details);
  // A contact's name stands in the box already.
  const bool contact = customer && customer->type == kContacts;
  customer_form_->setRowVisible(customer_name_, !customer_name_->text().trimmed().isEmpty() && !contact);
  // The time zone row shows only when an offset is stored.
  const std::optional<std::int32_t> offset = OptionalInt(Item().Get("CustomerTimezoneOffset"));
  time_zone_->setText(QString::fromStdString(TimeZoneText(offset)));
  customer_form_->setRowVisible(time_zone_, offset.has_value());
  // Add Customer is offered only while no customer is stored, and View only while one is.
  add_customer_->setVisible(!customer);
  view_customer_->setVisible(customer.has_value());
}

// Each line starts at its first character, so long texts show their beginning. A line that is
// blank after trimming has its row hidden.
void HelpcallWindow::ShowCustomerDetails(const CustomerDetails& details) {
  for (auto [line, text] : {std::pair{customer_name_, &details.name}, std::pair{customer_company_, &details.company},
                            std::pair{customer_email_, &details.email}, std::pair{customer_phone_, &details.phone}}) {
    line->setText(QString::fromStdString(*text));
    line->setCursorPosition(0);
    customer_form_->setRowVisible(line, !line->text().trimmed().isEmpty());
  }
}

void HelpcallWindow::ChooseCustomer(const std::optional<CustomerKey>& customer) {
  SetCustomer(customer);
  ShowCustomer();
}

void HelpcallWindow::AddCustomer() {
  // The wizard starts from the texts now shown, for example those the call stored before it had a
  // customer.
  CustomerDetails details{customer_name_->text().toStdString(), customer_company_->text().toStdString(),
                          customer_email_->text().toStdString(), customer_phone_->text().toStdString()};
  const std::optional<CustomerKey> customer = CustomerWizard::Execute(desk_, details, this);
  // A cancelled wizard leaves the record and the box unchanged.
  if (!customer) return;
  Prompts().SetStatus(tr("Getting customers"));
  RunShowingErrors(Prompts(), [&] {
    // The list of the new customer's kind is told to refresh; any type other than a contact goes
    // to spkOrganizations.
    desk_.lists.Speaker(customer->type == kContacts ? "spkContacts" : "spkOrganizations").Speak();
    return true;
  });
  Prompts().SetStatus({});
  SetCustomer(customer);
  // The customer is stored before the box is rebuilt, so the rebuild can select the new entry if
  // the refreshed list has it.
  LoadCustomerBox();
  // The texts entered in the wizard are shown directly, without reading the customer back from the
  // server.
  ShowCustomerDetails(details);
  // Here the name row stays hidden for organizations, and shows for other customers only when the
  // name is not blank.
  customer_form_->setRowVisible(customer_name_,
                                customer->type != kOrganizations && !customer_name_->text().trimmed().isEmpty());
  add_customer_->setVisible(false);
  view_customer_->setVisible(true);
}

// Called after each save as well, so the rows show the server's call number in place of the
// temporary one.
void HelpcallWindow::ShowReferences() {
  references_->Reload(&Item().Detail("References"));
  details_form_->setRowVisible(references_, !references_->Items().empty());
}

void HelpcallWindow::ShowActivity() {
  activity_->clear();
  const data::ClientTable& rows = Item().Detail("HelpcallActivity");
  // Sorting indexes leaves the table in its own order, which OpenActivity relies on through each
  // item's stored row.
  std::vector<std::size_t> order(rows.RowCount());
  for (std::size_t row = 0; row < order.size(); ++row) order[row] = row;
  const auto date = [&](std::size_t row) {
    const Value& value = rows.Get(row, "ActionDate");
    // A null date sorts as -1e9, below any real date. For example, rows dated 10, null and 20 show
    // in the order 20, 10, null.
    return value.IsNull() ? -1e9 : value.AsDateTime().value;
  };
  // The stable sort keeps the table's order among rows with equal dates.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return date(a) > date(b); });
  const QDateTime now = WallClockNow();
  for (const std::size_t row : order) {
    const Value& type = rows.Get(row, "ActionType");
    // A row without a type is shown as an incoming mail (1).
    const std::int32_t kind = type.IsNull() ? 1 : type.AsInt32();
    auto* item = new QTreeWidgetItem(activity_);
    item->setData(0, Qt::UserRole, static_cast<int>(row));
    item->setText(0, ActivityDateText(rows.Get(row, "ActionDate"), kind, now));
    const bool task = kind == 2;
    const bool outgoing = kind == 0;
    item->setIcon(1, style()->standardIcon(task       ? QStyle::SP_FileDialogDetailedView
                                           : outgoing ? QStyle::SP_ArrowForward
                                                      : QStyle::SP_ArrowBack));
    item->setToolTip(1, task ? tr("Task") : outgoing ? tr("Outgoing mail") : tr("Incoming mail"));
    const Value& summary = rows.Get(row, "Summary");
    item->setText(2, summary.IsNull() ? QString() : QString::fromStdString(summary.AsString()));
  }
}

// The row must be an index into the HelpcallActivity table, as stored by ShowActivity. Types 0 and
// 1 open a message and 2 opens a task. A missing RefId or any other type shows an error.
void HelpcallWindow::OpenActivity(int row) {
  const data::ClientTable& rows = Item().Detail("HelpcallActivity");
  const Value& type = rows.Get(static_cast<std::size_t>(row), "ActionType");
  const Value& id = rows.Get(static_cast<std::size_t>(row), "RefId");
  const std::int32_t kind = type.IsNull() ? -1 : type.AsInt32();
  if (id.IsNull() || kind < 0 || kind > 2) return Prompts().ShowError(tr("Unknown item type"));
  desk_.openers.Open(kind == 2 ? "qmTasks" : "qmMessages", id.AsInt32());
}

// The status text shows while the referenced item is looked up and opened.
void HelpcallWindow::OpenReference(const ReferenceItem& item) {
  RunShowingErrors(Prompts(), [&] {
    Prompts().SetStatus(tr("Searching for the item in your inventory"));
    desk_.references.Open(item.ref_type, item.ref_id);
    Prompts().SetStatus({});
    return true;
  });
  // This second clear covers a run that ends before the inner clear is reached.
  Prompts().SetStatus({});
}

void HelpcallWindow::ShowPage(Page page) { pages_->ShowPage(page); }

// Status and date are set and shown before the save is triggered, so the saved row carries both;
// the action then closes the window.
void HelpcallWindow::CloseCase() {
  Item().Set("Status", kClosed);
  Item().Set("DateClosed", FromQVariant(WallClockNow(), FieldType::kDateTime));
  ShowStatus();
  SaveAndCloseAction()->trigger();
}

bool HelpcallWindow::SaveItem() {
  // Also when the save raises (a refusal): the window goes on following the call after it.
  const QScopedValueRollback<bool> during(saving_, true);
  // A save that fails leaves the window as it is and reports false.
  if (!Item().Save()) return false;
  // The window's own subscriber hears this speaker too. saving_ is still true until the function
  // returns, so RefreshRecord skips that reread.
  desk_.lists.Speaker("spkHelpcalls").Speak();
  // The saved rows now hold the server's call number, so the view is reloaded.
  ShowReferences();
  return true;
}

// A save of this program changed help calls, messages or tasks (a mail sent from this call, the
// call claimed or closed from a list or a message, a task of the call): what the server now holds
// is what the window read, the status it holds shown over one chosen here.
void HelpcallWindow::RefreshRecord() {
  // Nothing is reread during the window's own save, for a call never saved, or before any record
  // row is loaded.
  if (saving_ || Item().IsNew() || Item().Table().RowCount() == 0) return;
  try {
    RereadItem({"Status"});
  } catch (const std::exception&) {
    // A record that cannot be read now leaves the window as it is.
  }
}

// The composer receives the call number and the customer's shown email. Only a saved call offers
// this command.
void HelpcallWindow::NewMessage() {
  RunShowingErrors(Prompts(), [this] {
    ComposerWindow::NewMessage(desk_, QString::number(ItemId()), customer_email_->text());
    return true;
  });
}

void HelpcallWindow::NewTask() {
  RunShowingErrors(Prompts(), [this] {
    // The task is linked to this call by its item type, number and subject.
    desk_.openers.CreateFor("qmTasks", ItemLink{kHelpcalls, ItemId(), Text("Subject").toStdString()});
    return true;
  });
}

void HelpcallWindow::DeleteCall() {
  // The help call lists are told to refresh only when DeleteItem reports a deletion.
  if (DeleteItem(tr("Are you sure you want to delete this helpcall?"), tr("Deleting helpcall")))
    desk_.lists.Speaker("spkHelpcalls").Speak();
}

// Opens another independent window for a new call; this window stays as it is.
void HelpcallWindow::OpenNewItem() { NewHelpcall(desk_); }

QString HelpcallWindow::ItemReport() const {
  const auto row = [](const QString& caption, const QString& value) {
    // Both cells are HTML-escaped, so text from the record cannot add markup to the report.
    return "<tr><td><b>" + caption.toHtmlEscaped() + "</b></td><td>" + value.toHtmlEscaped() + "</td></tr>";
  };
  QString html = "<h2>" + tr("Helpcall Details").toHtmlEscaped() + "</h2><table>";
  // The assignee and opening date are taken from the widgets as shown, not from the record.
  html += row(tr("Assigned To"), assigned_to_->currentText()) + row(tr("Date Opened"), date_opened_->text());
  // The subject and number are reported only for a saved call.
  if (ItemId() > 0) html += row(tr("Subject"), Text("Subject")) + row(tr("Call number"), QString::number(ItemId()));
  const Value& status = Item().Get("Status");
  if (!status.IsNull() && status.AsInt32() == kClosed)
    html += row(tr("Closed"), tr("Yes")) + row(tr("Date Closed"), date_closed_->text());
  html += "</table><h3>" + tr("Details").toHtmlEscaped() + "</h3><p>" +
          Text("Details").toHtmlEscaped().replace('\n', "<br>") + "</p>";
  html += "<h3>" + tr("References").toHtmlEscaped() + "</h3><table>";
  for (const ReferenceItem& reference : references_->Items())
    html += row(QString::fromStdString(reference.ref_type), QString::fromStdString(reference.caption));
  html += "</table><h3>" + tr("Activity History").toHtmlEscaped() + "</h3><table>";
  // Activity rows follow the tree's newest-first order, with the type taken from each row's
  // tooltip text.
  for (int item = 0; item < activity_->topLevelItemCount(); ++item) {
    const QTreeWidgetItem* entry = activity_->topLevelItem(item);
    html += "<tr><td>" + entry->text(0).toHtmlEscaped() + "</td><td>" + entry->toolTip(1).toHtmlEscaped() +
            "</td><td>" + entry->text(2).toHtmlEscaped() + "</td></tr>";
  }
  return html + "</table>";
}

void HelpcallWindow::Retranslate() {
  fields_->Retranslate();
  // Each stored caption is applied according to its widget's kind: label text, group title or
  // check box text.
  for (const auto& [widget, text] : captions_) {
    if (auto* label = qobject_cast<QLabel*>(widget))
      label->setText(tr(text));
    else if (auto* group = qobject_cast<QGroupBox*>(widget))
      group->setTitle(tr(text));
    else if (auto* box = qobject_cast<QCheckBox*>(widget))
      box->setText(tr(text));
  }
  pages_->SetCaption(kDetailsPage, tr("Helpcall"));
  pages_->SetCaption(kActivityPage, tr("Activity"));
  category_caption_->setText(tr("Category"));
  // The Unassigned node is renamed together with the other texts.
  category_->SetExtraNode(kUnassigned, tr("Unassigned"));
  references_caption_->setText(tr("References"));
  view_customer_->setText(tr("View"));
  add_customer_->setText(tr("Add Customer"));
  case_closed_->setText(tr("Case Closed"));
  case_closed_->setToolTip(tr("Close this helpcall and save it"));
  new_message_->setText(tr("New Message"));
  new_task_->setText(tr("New Task"));
  activity_hint_->setText(tr("New messages and tasks can be added once this helpcall has been saved."));
  activity_->setHeaderLabels({tr("Date"), tr("Type"), tr("Summary")});
  // The category text is translated again only once a record row exists to read CategoryId from.
  if (Item().Table().RowCount() > 0) ShowCategory();
  RecordWindow::Retranslate();
}

}  // namespace vex::client
