/*
 * Edits a network record on two pages, the details and the activity. Most fields are bound to the
 * row through binder_, while the range bounds and the password are copied by hand. Range texts are
 * parsed as addresses and written only when they differ from the stored bounds. The password is
 * shown deciphered and enciphered again only when changed. CanSave refuses a password that cannot
 * be enciphered and lets KeepRange confirm a range. Saving or deleting tells the spkNetworks
 * speaker.
 */
#include "client/inventory/networks/network_details_window.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <utility>

#include "client/inventory/machines/activity_view.h"
#include "client/inventory/machines/detail_grid.h"
#include "client/inventory/machines/html_report.h"
#include "client/inventory/machines/paged_body.h"
#include "client/inventory/networks/address_range.h"
#include "client/inventory/networks/field_text.h"
#include "client/inventory/networks/network_password.h"
#include "client/inventory/networks/network_questions.h"
#include "client/shell/windows/busy_action.h"

namespace vex::client {
namespace {

// Fetches a network by id through GetNetwork, with an empty third argument, and saves through
// UpdateData.
RecordOperations NetworkOperations() {
  return {[](contract::IVexService& service, const std::string& token, std::int32_t id, contract::TResultCode& code) {
            return service.GetNetwork(token, id, "", code);
          },
          [](contract::IVexService& service, const std::string& token, const rpc::Binary* delta,
             contract::TResultCode& code) { return service.UpdateData(token, delta, code); }};
}

}  // namespace

NetworkDetailsWindow::NetworkDetailsWindow(Desk& desk)
    : RecordWindow("frmNetworkDetails", desk.access, desk.check, "Networks", NetworkOperations()),
      desk_(desk),
      row_(Item()),
      binder_(row_, Prompts(), this),
      pages_(new PagedBody(captions_)) {
  pages_->AddPage("pgNetwork", QT_TRANSLATE_NOOP("Networks", "Network"), [this] { return DetailsPage(); });
  pages_->AddPage("pgActivity", QT_TRANSLATE_NOOP("Networks", "Activity"), [this] {
    // The view asks for the item id and link each time, so it follows whatever row the window
    // holds.
    activity_ = new ActivityView(
        desk_, Prompts(), "qmNetworks", [this] { return ItemId(); },
        [this] { return ItemLink{"qmNetworks", ItemId(), TextOf(row_.Get("Description"))}; });
    return activity_;
  });
  setCentralWidget(pages_);
  resize(720, 520);
  // The delete action hides on the kHistory page and for a new row. Switching to kHistory loads
  // the activity.
  connect(pages_, &PagedBody::PageChanged, this, [this](int page) {
    DeleteAction()->setVisible(page != kHistory && !Item().IsNew());
    if (page == kHistory) activity_->EnsureLoaded();
  });
  DeleteAction()->setVisible(true);
  connect(DeleteAction(), &QAction::triggered, this, &NetworkDetailsWindow::DeleteNetwork);
  Item().after_save = [this] { desk_.lists.Speaker("spkNetworks").Speak(); };
  pages_->GoTo(kDetails);
}

NetworkDetailsWindow* NetworkDetailsWindow::Open(Desk& desk, std::int32_t id) {
  return OpenItem<NetworkDetailsWindow>(desk.access, id, NetworkOperations().fetch,
                                        [&desk] { return new NetworkDetailsWindow(desk); });
}

// Binder editors write straight to the row. The range bounds and password get plain editors,
// because the text shown differs from the stored form.
QWidget* NetworkDetailsWindow::DetailsPage() {
  auto* page = new QWidget;
  form_ = new QFormLayout;
  QLineEdit* description = binder_.Text("Description");
  type_ = binder_.ValueList("NetType", "cxNetworkType");
  domain_ = binder_.Text("RemoteName");
  start_ = new QLineEdit;
  start_->setObjectName("edRangeStart");
  end_ = new QLineEdit;
  end_->setObjectName("edRangeEnd");
  form_->addRow(captions_.Label(QT_TRANSLATE_NOOP("Networks", "Description")), description);
  form_->addRow(captions_.Label(QT_TRANSLATE_NOOP("Networks", "Network Type")), type_);
  form_->addRow(captions_.Label(QT_TRANSLATE_NOOP("Networks", "Domain Name")), domain_);
  form_->addRow(captions_.Label(QT_TRANSLATE_NOOP("Networks", "Range Start")), start_);
  form_->addRow(captions_.Label(QT_TRANSLATE_NOOP("Networks", "Range End")), end_);
  QGroupBox* credentials = captions_.Group(QT_TRANSLATE_NOOP("Networks", "Credentials"));
  auto* account = new QFormLayout(credentials);
  password_ = new QLineEdit;
  password_->setObjectName("edPassword");
  password_->setEchoMode(QLineEdit::Password);
  account->addRow(captions_.Label(QT_TRANSLATE_NOOP("Networks", "Authority")), binder_.Text("Authority"));
  account->addRow(captions_.Label(QT_TRANSLATE_NOOP("Networks", "Username")), binder_.Text("UserName"));
  account->addRow(captions_.Label(QT_TRANSLATE_NOOP("Networks", "Password")), password_);
  auto* notes = new QFormLayout;
  notes->addRow(captions_.Label(QT_TRANSLATE_NOOP("Networks", "Notes")), binder_.Text("Notes"));
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(form_);
  layout->addWidget(credentials);
  layout->addLayout(notes);
  layout->addStretch();
  // Changing the type switches between the domain row and the two range rows.
  binder_.OnChange("NetType", [this] { ShowTypeRows(); });
  return page;
}

void NetworkDetailsWindow::GoTo(Page page) { pages_->GoTo(page); }

// Building the kHistory page through Page sets activity_ before it is returned.
ActivityView& NetworkDetailsWindow::Activity() {
  pages_->Page(kHistory);
  return *activity_;
}

QString NetworkDetailsWindow::Caption() const {
  const std::string description = TextOf(row_.Get("Description"));
  return description.empty() ? captions_.Tr(QT_TRANSLATE_NOOP("Networks", "Network Details"))
                             : QString::fromStdString(description);
}

// NetType 1 is a range; null or any other value is a domain.
bool NetworkDetailsWindow::IsRange() const {
  const data::Value type = row_.Get("NetType");
  return !type.IsNull() && type.AsInt32() == 1;
}

void NetworkDetailsWindow::ShowTypeRows() {
  form_->setRowVisible(domain_, !IsRange());
  form_->setRowVisible(start_, IsRange());
  form_->setRowVisible(end_, IsRange());
}

// StoredAddress turns a stored bound into an address; a null field gives none.
std::optional<std::uint32_t> NetworkDetailsWindow::StoredBound(const char* field) const {
  const data::Value value = row_.Get(field);
  if (value.IsNull()) return std::nullopt;
  return StoredAddress(value.AsInt32());
}

// Text that does not parse as an address falls back to the stored bound, so an empty or garbled
// editor changes nothing.
std::optional<std::uint32_t> NetworkDetailsWindow::EditedBound(const QLineEdit* edit, const char* field) const {
  const std::optional<std::uint32_t> typed = ParseAddress(edit->text().toStdString());
  return typed ? typed : StoredBound(field);
}

std::optional<AddressRange> NetworkDetailsWindow::EditedRange() const {
  const std::optional<std::uint32_t> first = EditedBound(start_, "RangeStart");
  const std::optional<std::uint32_t> last = EditedBound(end_, "RangeEnd");
  if (!first && !last) return std::nullopt;
  return AddressRange{std::min(first.value_or(0), last.value_or(0)), std::max(first.value_or(0), last.value_or(0))};
}

std::string NetworkDetailsWindow::StoredPassword() const { return TextOf(row_.Get("Password")); }

QString NetworkDetailsWindow::ShownPassword() const {
  return QString::fromStdString(DecipherNetworkPassword(StoredPassword()));
}

// Builds the details page if needed and shows the bound fields. Only then can the editors be
// filled with the stored bounds and the deciphered password.
void NetworkDetailsWindow::ShowItem() {
  pages_->Page(kDetails);
  binder_.Show();
  ShowTypeRows();
  // A domain keeps no range: its editors stay empty, so an untouched one changes nothing.
  for (const auto& [edit, field] : {std::pair{start_, "RangeStart"}, std::pair{end_, "RangeEnd"}}) {
    const std::optional<std::uint32_t> bound = StoredBound(field);
    edit->setText(bound ? QString::fromStdString(AddressText(*bound)) : QString());
  }
  password_->setText(ShownPassword());
  pages_->GoTo(kDetails);
}

bool NetworkDetailsWindow::HasChanges() const {
  if (Item().HasChanges()) return true;
  // Before the details page exists there are no hand-copied editors, so only the row's own changes
  // count.
  if (start_ == nullptr) return false;
  // A range text that is no address changes nothing; a password too long to keep is a change to refuse.
  const auto differs = [this](const QLineEdit* edit, const char* field) {
    const auto typed = ParseAddress(edit->text().toStdString());
    return typed && typed != StoredBound(field);
  };
  return differs(start_, "RangeStart") || differs(end_, "RangeEnd") || password_->text() != ShownPassword();
}

// A password that cannot be enciphered is refused with a message. A range network then needs
// KeepRange's consent; a domain, or a network with no bounds at all, saves without it.
bool NetworkDetailsWindow::CanSave() {
  if (!EncipherNetworkPassword(password_->text().toStdString())) {
    Prompts().ShowMessage(PasswordTooLongText());
    return false;
  }
  const std::optional<AddressRange> range = EditedRange();
  return !IsRange() || !range || KeepRange(Prompts(), *range);
}

// Only what the user changed is written: an untouched domain keeps its empty range and an
// untouched password its stored form, a missing one included.
bool NetworkDetailsWindow::SaveItem() {
  if (const std::optional<AddressRange> range = EditedRange()) {
    if (StoredBound("RangeStart") != range->first) Item().Set("RangeStart", range->StoredFirst());
    if (StoredBound("RangeEnd") != range->last) Item().Set("RangeEnd", range->StoredLast());
  }
  // Only a password text that differs from the deciphered stored one is enciphered and set.
  if (password_->text() != ShownPassword())
    Item().Set("Password", *EncipherNetworkPassword(password_->text().toStdString()));
  return Item().Save();
}

// New networks are made through the desk's qmNetworks opener, not in this window.
void NetworkDetailsWindow::OpenNewItem() { desk_.openers.Create("qmNetworks"); }

void NetworkDetailsWindow::DeleteNetwork() {
  if (!DeleteItem(captions_.Tr(QT_TRANSLATE_NOOP("Networks", "Are you sure you want to delete this network?")),
                  captions_.Tr(QT_TRANSLATE_NOOP("Networks", "Deleting network"))))
    return;
  RunShowingErrors(desk_.prompts, [this] {
    desk_.lists.Speaker("spkNetworks").Speak();
    return true;
  });
}

// Reads the row rather than the editors, so unsaved edits do not appear. Range bounds print as
// addresses of the stored values, and a null bound prints as address 0. The type prints from its
// combo box once that is built.
QString NetworkDetailsWindow::ItemReport() const {
  const auto text = [this](const char* source) { return captions_.Tr(source); };
  HtmlReport report(text(QT_TRANSLATE_NOOP("Networks", "Network Details")));
  report.Line(text(QT_TRANSLATE_NOOP("Networks", "Description")), CellText(row_.Get("Description")));
  report.Line(text(QT_TRANSLATE_NOOP("Networks", "Network Type")), type_ != nullptr ? type_->currentText() : QString());
  if (IsRange()) {
    report.Line(text(QT_TRANSLATE_NOOP("Networks", "Range Start")),
                QString::fromStdString(AddressText(StoredBound("RangeStart").value_or(0))));
    report.Line(text(QT_TRANSLATE_NOOP("Networks", "Range End")),
                QString::fromStdString(AddressText(StoredBound("RangeEnd").value_or(0))));
  } else {
    report.Line(text(QT_TRANSLATE_NOOP("Networks", "Domain Name")), CellText(row_.Get("RemoteName")));
  }
  report.Line(text(QT_TRANSLATE_NOOP("Networks", "Notes")), CellText(row_.Get("Notes")));
  return report.Html();
}

void NetworkDetailsWindow::Retranslate() {
  RecordWindow::Retranslate();
  captions_.Retranslate();
}

}  // namespace vex::client
