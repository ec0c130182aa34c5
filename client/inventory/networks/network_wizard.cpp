/*
 * Adds a network through three stacked pages, whose order in pages_ matches the Page values: the
 * kind (a domain typed or picked in the browse tree, or an IPv4 range), then the audit account,
 * then the details. Next checks the current page and fills draft_, and ShowDraft paints the
 * details page from draft_. Finish checks the description, and Store inserts one row in the
 * server's own Networks shape and keeps the id the server returns. Each tree node holds an index
 * into entries_, the BrowseEntry values that BrowseInto collected. Prepare must run before each
 * showing, as Execute does, so that no earlier draft, account or tree stays.
 */
#include "client/inventory/networks/network_wizard.h"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "client/inventory/networks/network_password.h"
#include "client/inventory/networks/network_questions.h"
#include "client/inventory/networks/wizard_buttons.h"
#include "client/shell/session/record_item.h"
#include "client/shell/windows/busy_action.h"
#include "client/shell/windows/help_topics.h"
#include "client/shell/windows/list_failure_note.h"
#include "vex/lib/temp_id.h"
#include "vex/lib/text.h"

namespace vex::client {
namespace {

// Written into the stored row as it stands, while the details page shows the translated caption of
// the same words.
constexpr char kNotScanned[] = "Not Scanned";
// Each tree node keeps, under this role, the index of its BrowseEntry in entries_.
constexpr int kEntryRole = Qt::UserRole;

QString Trimmed(const QLineEdit* edit) { return edit->text().trimmed(); }

// The Networks dataset's fields, from the answer for no network.
data::ClientTable NetworkShape(Desk& desk) {
  contract::TResultCode code{};
  // Id 0 asks for no network, so only the dataset's fields come back; Store sizes and names its
  // row from them.
  const BinaryAnswer answer = desk.access.Service().GetNetwork(desk.access.Token(), 0, "", code);
  if (!desk.check(code)) throw ServerError(Text("Networks", "The server refused to describe a network.").toStdString());
  data::ClientTable table("Networks");
  table.LoadFrom(DecodedStream(answer));
  // An answer with no fields is refused like a refused call, since a row with no fields could hold
  // none of the values Store sets.
  if (table.GetFields().empty())
    throw ServerError(Text("Networks", "The server refused to describe a network.").toStdString());
  return table;
}

}  // namespace

NetworkWizard::NetworkWizard(Desk& desk, NetworkBrowser& browser, QWidget* parent)
    : QDialog(parent), desk_(desk), browser_(browser), pages_(new QStackedWidget) {
  setObjectName("frmNetworkWizard");
  captions_.Add([this](const QString& text) { setWindowTitle(text); }, QT_TRANSLATE_NOOP("Networks", "Network Wizard"));
  // Added in Page order, because CurrentPage and GoTo treat the stack index as the Page value; a
  // page added out of order would show the wrong buttons.
  pages_->addWidget(BuildTypePage());
  pages_->addWidget(BuildCredentialsPage());
  pages_->addWidget(BuildDetailsPage());
  const WizardButtons buttons = LayOutWizard(*this, captions_, pages_);
  next_ = buttons.next;
  ok_ = buttons.ok;
  connect(next_, &QPushButton::clicked, this, &NetworkWizard::Next);
  connect(ok_, &QPushButton::clicked, this, &NetworkWizard::Finish);
  connect(buttons.help, &QPushButton::clicked, this, [this] { ShowHelpTopic(desk_.access, "Addingnewnetworks"); });
  resize(560, 480);
}

QWidget* NetworkWizard::BuildTypePage() {
  auto* page = new QWidget;
  page->setObjectName("tsNetworkType");
  add_domain_ = captions_.Text(new QRadioButton, QT_TRANSLATE_NOOP("Networks", "Add a Domain"));
  add_domain_->setObjectName("rbDomain");
  // Both buttons have the page as parent, so Qt keeps exactly one of them checked; the wizard
  // starts on Domain.
  add_domain_->setChecked(true);
  add_range_ = captions_.Text(new QRadioButton, QT_TRANSLATE_NOOP("Networks", "Specify an IP Range"));
  add_range_->setObjectName("rbRange");
  remote_name_ = new QLineEdit;
  remote_name_->setObjectName("edRemoteName");
  tree_ = new QTreeWidget;
  tree_->setObjectName("tvNetworks");
  tree_->setHeaderHidden(true);
  // NodeDoubleClicked expands and collapses nodes itself; if Qt's own toggle were also on, a
  // double click would toggle twice.
  tree_->setExpandsOnDoubleClick(false);
  unlisted_ = new ListFailureNote;
  // Hidden until ListTopLevel fails; it then takes the tree's place with the same stretch.
  unlisted_->hide();
  captions_.Add([this](const QString& text) { unlisted_->SetText(text); },
                QT_TRANSLATE_NOOP("Networks",
                                  "The networks already in the inventory could not be read, so they are not listed "
                                  "here."));
  from_ = new QLineEdit("192.168.0.1");
  from_->setObjectName("edFrom");
  to_ = new QLineEdit("192.168.0.254");
  to_->setObjectName("edTo");
  auto* domain = new QFormLayout;
  domain->addRow(captions_.Label(QT_TRANSLATE_NOOP("Networks", "Remote name")), remote_name_);
  auto* range = new QHBoxLayout;
  range->addWidget(captions_.Label(QT_TRANSLATE_NOOP("Networks", "From")));
  range->addWidget(from_);
  range->addWidget(captions_.Label(QT_TRANSLATE_NOOP("Networks", "To")));
  range->addWidget(to_);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(add_domain_);
  layout->addLayout(domain);
  layout->addWidget(captions_.Label(QT_TRANSLATE_NOOP("Networks", "--> Double click to browse any of the networks below")));
  layout->addWidget(tree_, 1);
  layout->addWidget(unlisted_, 1);
  layout->addWidget(add_range_);
  layout->addLayout(range);
  // textEdited fires only when the user types, not on setText, so picking a node does not reach
  // this; typing a name switches to Domain.
  connect(remote_name_, &QLineEdit::textEdited, this, [this] { add_domain_->setChecked(true); });
  connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) { NodeClicked(node); });
  connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* node) { NodeDoubleClicked(node); });
  // Retry lists the top level again, and the tree and the note swap back when that works.
  connect(unlisted_, &ListFailureNote::RetryRequested, this, &NetworkWizard::ListTopLevel);
  return page;
}

QWidget* NetworkWizard::BuildCredentialsPage() {
  auto* page = new QWidget;
  page->setObjectName("tsCredentials");
  user_name_ = new QLineEdit;
  user_name_->setObjectName("edUserName");
  password_ = new QLineEdit;
  password_->setObjectName("edPassword");
  password_->setEchoMode(QLineEdit::Password);
  auto* form = new QFormLayout;
  form->addRow(captions_.Label(QT_TRANSLATE_NOOP("Networks", "Username")), user_name_);
  form->addRow(captions_.Label(QT_TRANSLATE_NOOP("Networks", "Password")), password_);
  auto* important = captions_.Label(QT_TRANSLATE_NOOP("Networks", "Important"));
  QFont bold = important->font();
  bold.setBold(true);
  important->setFont(bold);
  // Word-wrapped labels follow the page's width.
  QLabel* hint = captions_.Label(QT_TRANSLATE_NOOP(
      "Networks",
      "These credentials will be used when auditing the machines on this network. You will need to use the "
      "credentials of a user that has access to the audit service on the machines on your network (typically a "
      "domain administrator). "));
  QLabel* example = captions_.Label(QT_TRANSLATE_NOOP(
      "Networks", "The user name should include the domain name before a backslash, for example OFFICE\\auditor."));
  for (QLabel* label : {hint, example}) label->setWordWrap(true);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(form);
  layout->addWidget(important);
  layout->addWidget(hint);
  layout->addWidget(example);
  layout->addStretch();
  return page;
}

QWidget* NetworkWizard::BuildDetailsPage() {
  auto* page = new QWidget;
  page->setObjectName("tsDetails");
  description_ = new QLineEdit;
  description_->setObjectName("edDescription");
  description_->setMaxLength(255);
  type_ = new QLabel;
  type_->setObjectName("lblNetType");
  shown_remote_ = new QLabel;
  start_ = new QLabel;
  start_->setObjectName("lblRangeStart");
  end_ = new QLabel;
  end_->setObjectName("lblRangeEnd");
  status_ = new QLabel;
  notes_ = new QLineEdit;
  notes_->setObjectName("edNotes");
  notes_->setMaxLength(255);
  // Kept as members so that ShowDraft can hide the remote-name row for a range and the range rows
  // for a domain.
  remote_caption_ = captions_.Label(QT_TRANSLATE_NOOP("Networks", "Remote Name"));
  start_caption_ = captions_.Label(QT_TRANSLATE_NOOP("Networks", "Range Start"));
  end_caption_ = captions_.Label(QT_TRANSLATE_NOOP("Networks", "Range End"));
  auto* form = new QFormLayout(page);
  form->addRow(captions_.Label(QT_TRANSLATE_NOOP("Networks", "Description")), description_);
  form->addRow(captions_.Label(QT_TRANSLATE_NOOP("Networks", "Network Type")), type_);
  form->addRow(remote_caption_, shown_remote_);
  form->addRow(start_caption_, start_);
  form->addRow(end_caption_, end_);
  form->addRow(captions_.Label(QT_TRANSLATE_NOOP("Networks", "Network Status")), status_);
  form->addRow(captions_.Label(QT_TRANSLATE_NOOP("Networks", "Notes")), notes_);
  return page;
}

void NetworkWizard::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    captions_.Retranslate();
    // Captions retranslate themselves, but the details labels hold texts that ShowDraft chose with
    // Tr, so those are rebuilt while that page shows.
    if (pages_->currentIndex() == kDetails) ShowDraft();
  }
  QDialog::changeEvent(event);
}

void NetworkWizard::Prepare() {
  draft_ = {};
  // Reset so that StoredId tells nothing of an earlier run once a new one starts.
  stored_id_ = 0;
  // A new network: nothing of the last one's account or details stays.
  for (QLineEdit* edit : {user_name_, password_, description_, notes_}) edit->clear();
  // The tree and entries_ are emptied together, because node data are indexes into entries_ and a
  // kept node would point past a cleared deque. The range and remote-name edits are left as they
  // were.
  tree_->clear();
  entries_.clear();
  GoTo(kNetworkType);
  ListTopLevel();
}

void NetworkWizard::ListTopLevel() {
  // BrowseInto raises when a browse fails; RunShowingErrors shows that error, and its result
  // decides whether the tree or the retry note is visible.
  const bool listed = RunShowingErrors(desk_.prompts, [this] {
    BrowseInto(nullptr);
    return true;
  });
  tree_->setVisible(listed);
  unlisted_->setVisible(!listed);
}

int NetworkWizard::Execute() {
  Prepare();
  return exec();
}

// Valid only because the pages were added in Page order.
NetworkWizard::Page NetworkWizard::CurrentPage() const { return static_cast<Page>(pages_->currentIndex()); }

void NetworkWizard::GoTo(Page page) {
  pages_->setCurrentIndex(page);
  // Next shows on the first two pages and OK only on the details page, so Finish can run only from
  // there.
  next_->setVisible(page != kDetails);
  ok_->setVisible(page == kDetails);
  // Enter presses Next on the first two pages and OK on the last.
  (page == kDetails ? ok_ : next_)->setDefault(true);
  (page == kDetails ? next_ : ok_)->setDefault(false);
}

void NetworkWizard::Next() {
  // The radio choice picks the check. A failed check keeps the page and shows its own message, and
  // on the details page Next does nothing.
  if (CurrentPage() == kNetworkType) {
    if (add_domain_->isChecked() ? AddDomain() : AddRange()) GoTo(kCredentials);
  } else if (CurrentPage() == kCredentials && TakeCredentials()) {
    // Filled before the switch so the details page never shows the previous draft.
    ShowDraft();
    GoTo(kDetails);
  }
}

const BrowseEntry* NetworkWizard::EntryOf(const QTreeWidgetItem* node) const {
  if (node == nullptr) return nullptr;
  // at() raises for an index past the end. Because entries_ is a deque that only grows between
  // resets, the pointers returned here stay valid while BrowseInto appends.
  return &entries_.at(node->data(0, kEntryRole).toULongLong());
}

bool NetworkWizard::AddDomain() {
  const BrowseEntry* selected = EntryOf(tree_->currentItem());
  // An empty name is taken from the selected node when that node is a domain; any other selection,
  // or none, is refused with the hint to browse.
  if (Trimmed(remote_name_).isEmpty()) {
    if (selected != nullptr && selected->display_type == BrowseEntry::kDomain) {
      remote_name_->setText(QString::fromStdString(selected->remote_name));
    } else {
      desk_.prompts.ShowMessage(captions_.Tr(QT_TRANSLATE_NOOP("Networks", "You must select a valid domain.")) + " " +
                                captions_.Tr(QT_TRANSLATE_NOOP(
                                    "Networks", "Double click on a network to browse for valid domains on that network.")));
      return false;
    }
  }
  // The draft restarts as a domain (net_type 0, display kDomain) holding the edit's untrimmed
  // text, and the description defaults to that name.
  draft_ = {};
  draft_.remote_name = remote_name_->text().toStdString();
  description_->setText(remote_name_->text());
  notes_->clear();
  // The node's comment and provider are used only when the current node names exactly this domain.
  // For example, clicking OFFICE fills the name, and Next then takes OFFICE's comment as the
  // description and its provider as the notes; a typed OFFICE2 keeps the description OFFICE2 and
  // empty notes.
  if (selected != nullptr && selected->remote_name == draft_.remote_name) {
    if (!selected->comment.empty()) description_->setText(QString::fromStdString(selected->comment));
    notes_->setText(QString::fromStdString(selected->provider));
    draft_.display_type = selected->display_type;
  }
  return true;
}

bool NetworkWizard::AddRange() {
  // RangeOfTexts yields either the range or the text that did not parse, and the message quotes
  // that text.
  const auto parsed = RangeOfTexts(from_->text().toStdString(), to_->text().toStdString());
  if (const auto* wrong = std::get_if<std::string>(&parsed)) {
    desk_.prompts.ShowMessage(
        captions_.Tr(QT_TRANSLATE_NOOP("Networks", "%1 is not a valid IP address")).arg(QString::fromStdString(*wrong)));
    return false;
  }
  const AddressRange range = std::get<AddressRange>(parsed);
  // KeepRange may still refuse the range and tell the user through prompts; the wizard then stays
  // on this page.
  if (!KeepRange(desk_.prompts, range)) return false;
  draft_ = {.net_type = 1, .display_type = BrowseEntry::kRange, .range = range};
  description_->setText(captions_.Tr(QT_TRANSLATE_NOOP("Networks", "%1 to %2"))
                            .arg(QString::fromStdString(AddressText(range.first)),
                                 QString::fromStdString(AddressText(range.last))));
  notes_->clear();
  // The browser remembers the range even if the wizard is later cancelled.
  browser_.RememberRange(range.first, range.last);
  return true;
}

bool NetworkWizard::TakeCredentials() {
  // Only the enciphered password goes into the draft. No value means the password is too long to
  // encipher, and the page stays.
  const auto stored = EncipherNetworkPassword(password_->text().toStdString());
  if (!stored) {
    desk_.prompts.ShowMessage(PasswordTooLongText());
    return false;
  }
  draft_.password = *stored;
  return true;
}

void NetworkWizard::ShowDraft() {
  // Domain and range share the labels; the range flag decides which rows are visible, and the
  // range texts are set for a domain too but stay hidden.
  const bool range = draft_.net_type == 1;
  type_->setText(range ? captions_.Tr(QT_TRANSLATE_NOOP("Networks", "Subnet"))
                       : captions_.Tr(QT_TRANSLATE_NOOP("Networks", "Domain")));
  shown_remote_->setText(QString::fromStdString(draft_.remote_name));
  start_->setText(QString::fromStdString(AddressText(draft_.range.first)));
  end_->setText(QString::fromStdString(AddressText(draft_.range.last)));
  status_->setText(captions_.Tr(QT_TRANSLATE_NOOP("Networks", "Not Scanned")));
  for (QWidget* widget : {static_cast<QWidget*>(remote_caption_), static_cast<QWidget*>(shown_remote_)})
    widget->setVisible(!range);
  for (QWidget* widget : {start_caption_, start_, end_caption_, end_}) widget->setVisible(range);
}

void NetworkWizard::Finish() {
  // A description of only spaces counts as empty, and the user stays on the details page.
  if (Trimmed(description_).isEmpty()) {
    desk_.prompts.ShowMessage(captions_.Tr(QT_TRANSLATE_NOOP("Networks", "You must enter a description for the network")));
    return;
  }
  // The dialog closes only when Store succeeds; a raised error is shown and the wizard stays open
  // for another try.
  if (RunShowingErrors(desk_.prompts, [this] { return Store(); })) accept();
}

bool NetworkWizard::Store() {
  // The shape is requested on each store, which costs one server call before the insert.
  data::ClientTable table = NetworkShape(desk_);
  // The new row has one value per field; fields not set below keep whatever Row starts them with.
  const std::size_t row = table.Insert(data::Row(table.GetFields().size()));
  const auto text = [](const QLineEdit* edit) { return data::Value(edit->text().toStdString()); };
  // A temporary id fills the row, and the server's own id comes back through id.
  table.Set(row, "Id", lib::NewTempId());
  table.Set(row, "Description", text(description_));
  table.Set(row, "NetType", draft_.net_type);
  table.Set(row, "DisplayType", draft_.display_type);
  table.Set(row, "Status", std::string(kNotScanned));
  // Notes and user name are read from the edits at this point, so changes made on the details page
  // are stored.
  table.Set(row, "Notes", text(notes_));
  table.Set(row, "UserName", text(user_name_));
  table.Set(row, "Password", draft_.password);
  // A range stores only its start and end, and a domain only its remote name.
  if (draft_.net_type == 1) {
    table.Set(row, "RangeStart", draft_.range.StoredFirst());
    table.Set(row, "RangeEnd", draft_.range.StoredLast());
  } else {
    table.Set(row, "RemoteName", draft_.remote_name);
  }
  std::int32_t id = 0;
  // SendChanges passes the table's changes to InsertNetwork; when the send is refused, stored_id_
  // keeps its earlier value.
  if (!SendChanges({&table}, desk_.access, desk_.check,
                   [&id](contract::IVexService& service, const std::string& token, const rpc::Binary* delta,
                         contract::TResultCode& code) { return service.InsertNetwork(token, delta, id, code); }))
    return false;
  stored_id_ = id;
  desk_.lists.Speaker("spkNetworks").Speak();
  return true;
}

void NetworkWizard::BrowseInto(QTreeWidgetItem* node) {
  // A null node browses the top level. Browse may raise, and the callers catch that.
  const std::vector<BrowseEntry> found = browser_.Browse(EntryOf(node));
  for (const BrowseEntry& entry : found) {
    bool known = false;
    const int count = node != nullptr ? node->childCount() : tree_->topLevelItemCount();
    // An entry whose remote name a sibling already shows is skipped, so browsing a node again, or
    // a retry, adds no duplicates.
    for (int i = 0; i < count && !known; ++i) {
      const QTreeWidgetItem* child = node != nullptr ? node->child(i) : tree_->topLevelItem(i);
      known = EntryOf(child)->remote_name == entry.remote_name;
    }
    if (known) continue;
    // entries_ only grows until Prepare, and the node stores the index of the slot just added.
    entries_.push_back(entry);
    auto* item = new QTreeWidgetItem({QString::fromStdString(entry.remote_name)});
    item->setData(0, kEntryRole, static_cast<qulonglong>(entries_.size() - 1));
    if (!entry.comment.empty()) item->setToolTip(0, QString::fromStdString(entry.comment));
    // The node's picture tells its kind.
    item->setIcon(0, style()->standardIcon(entry.display_type == BrowseEntry::kDomain ? QStyle::SP_DirIcon
                                                                                      : QStyle::SP_DriveNetIcon));
    if (node != nullptr)
      node->addChild(item);
    else
      tree_->addTopLevelItem(item);
  }
  if (node != nullptr) node->setExpanded(true);
}

void NetworkWizard::NodeClicked(QTreeWidgetItem* node) {
  const BrowseEntry* entry = EntryOf(node);
  if (entry->display_type == BrowseEntry::kRange) {
    // A range the inventory or the user already named fills the range editors.
    add_range_->setChecked(true);
    from_->setText(QString::fromStdString(AddressText(entry->first)));
    to_->setText(QString::fromStdString(AddressText(entry->last)));
    return;
  }
  // Any other kind selects Domain, but only a domain node puts its name in the editor; a plain
  // network leaves the typed name alone.
  add_domain_->setChecked(true);
  if (entry->display_type == BrowseEntry::kDomain) remote_name_->setText(QString::fromStdString(entry->remote_name));
}

void NetworkWizard::NodeDoubleClicked(QTreeWidgetItem* node) {
  // A node with children toggles. An open node only closes; a closed one opens and then goes on,
  // so a domain is still chosen and a network is browsed again for new entries.
  if (node->childCount() > 0) {
    const bool collapse = node->isExpanded();
    node->setExpanded(!collapse);
    if (collapse) return;
  }
  const BrowseEntry entry = *EntryOf(node);
  if (entry.display_type == BrowseEntry::kDomain) {
    remote_name_->setText(QString::fromStdString(entry.remote_name));
    add_domain_->setChecked(true);
    // Next runs AddDomain with the name already filled in. The double-clicked node is the current
    // one, so its comment and provider are taken too.
    Next();
  } else if (entry.display_type == BrowseEntry::kNetwork && (entry.usage & BrowseEntry::kContainer) != 0) {
    try {
      BrowseInto(node);
    } catch (const std::exception&) {
      // A network that cannot be browsed just stays closed.
    }
  }
}

}  // namespace vex::client
