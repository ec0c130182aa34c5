/*
 * Shows one stored help desk message read-only in a record window: header fields, the body as text
 * or rendered HTML, its attachments and its help call. ShowItem fills the window from the fetched
 * item and sets call_number_, html_body_ and body_, which Seed, ItemReport and the call commands
 * read later. Reply, Forward and Resend turn the message into a MessageSeed for the composer and
 * close the window; CanShow hands a stored draft to the composer instead. Attachments download
 * through DownloadWindow, and closing, reassigning or deleting goes through the service before the
 * desk's lists are told to refresh.
 */
#include "client/helpdesk/mail/message_window.h"

#include <QAction>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "client/helpdesk/mail/attachment_files.h"
#include "client/helpdesk/mail/download_window.h"
#include "client/helpdesk/mail/message_rules.h"
#include "client/shell/lists/message_deletion.h"
#include "client/shell/listviews/grid_rows_model.h"
#include "client/shell/session/edit_repository.h"
#include "client/shell/windows/busy_action.h"
#include "client/shell/windows/file_dialogs.h"

namespace vex::client {
namespace {

using contract::TMessageAction;

// The fetch reads one message by id through GetMessageEx, and the update sends a change delta
// through UpdateMessagesEx; both report their result in `code`. Open reuses the fetch.
RecordOperations MessageOperations() {
  return {[](contract::IVexService& service, const std::string& token, std::int32_t id, contract::TResultCode& code) {
            return service.GetMessageEx(token, id, code);
          },
          [](contract::IVexService& service, const std::string& token, const rpc::Binary* delta,
             contract::TResultCode& code) { return service.UpdateMessagesEx(token, delta, code); }};
}

QLineEdit* ReadOnlyLine(const char* name) {
  auto* line = new QLineEdit;
  line->setObjectName(name);
  line->setReadOnly(true);
  return line;
}

}  // namespace

MessageWindow::MessageWindow(Desk& desk)
    : RecordWindow("frmMessageDetails", desk.access, desk.check, "Messages", MessageOperations()),
      desk_(desk),
      from_(ReadOnlyLine("txtFrom")),
      to_(ReadOnlyLine("txtTo")),
      cc_(ReadOnlyLine("txtCC")),
      bcc_(ReadOnlyLine("txtBCC")),
      subject_(ReadOnlyLine("txtSubject")),
      priority_(ReadOnlyLine("txtPriority")),
      sent_(ReadOnlyLine("txtSent")),
      body_view_(new SafeHtmlView(Prompts())),
      call_box_(new LookupBox("Id", {{"Id", 70}, {"Subject", 280}}, true)) {
  // StoredFiles later reads the item's Attachments detail, which is declared here.
  Item().AddDetail("Attachments");
  body_view_->setObjectName("txtMessage");
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* top = new QHBoxLayout;
  top->addWidget(BuildHeader(), 1);
  auto* side = new QVBoxLayout;
  side->addWidget(BuildHelpcall());
  side->addWidget(BuildOptions());
  side->addStretch(1);
  top->addLayout(side);
  layout->addLayout(top);
  layout->addWidget(body_view_, 1);
  layout->addWidget(BuildAttachments());
  setCentralWidget(page);

  // Nothing here can be edited, so the record window's save and cancel commands stay hidden, while
  // Delete is shown.
  for (QAction* hidden : {SaveAndCloseAction(), SaveAndNewAction(), CancelAction()}) hidden->setVisible(false);
  // Makes an action owned by the window and registers it as a command; its text and tooltip are
  // set later in Retranslate.
  const auto command = [this](const char* name, const QKeySequence& shortcut = {}) {
    auto* action = new QAction(this);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    AddCommand(action);
    return action;
  };
  reply_ = command("actReply", QKeySequence(Qt::CTRL | Qt::Key_R));
  forward_ = command("actForward", QKeySequence(Qt::CTRL | Qt::Key_F));
  resend_ = command("actResend");
  case_closed_ = command("actCaseClosed");
  connect(reply_, &QAction::triggered, this, [this] { Answer(TMessageAction::MESSAGE_ACTION_REPLY); });
  connect(forward_, &QAction::triggered, this, [this] { Answer(TMessageAction::MESSAGE_ACTION_FORWARD); });
  connect(resend_, &QAction::triggered, this, [this] { Answer(TMessageAction::MESSAGE_ACTION_RESEND); });
  connect(case_closed_, &QAction::triggered, this, &MessageWindow::CloseCall);
  DeleteAction()->setVisible(true);
  connect(DeleteAction(), &QAction::triggered, this, &MessageWindow::DeleteMessage);
  resize(820, 680);
}

QWidget* MessageWindow::BuildHeader() {
  auto* page = new QWidget;
  header_ = new QFormLayout(page);
  header_->setContentsMargins(0, 0, 0, 0);
  // Each caption is kept untranslated in captions_ so that Retranslate can set its label in the
  // current language; header_ is kept so that ShowDirection can hide rows.
  for (auto [line, caption] : {std::pair{from_, QT_TR_NOOP("From")}, std::pair{to_, QT_TR_NOOP("To")},
                               std::pair{cc_, QT_TR_NOOP("CC")}, std::pair{bcc_, QT_TR_NOOP("BCC")},
                               std::pair{subject_, QT_TR_NOOP("Subject")}, std::pair{priority_, QT_TR_NOOP("Priority")},
                               std::pair{sent_, QT_TR_NOOP("Sent")}}) {
    auto* label = new QLabel;
    label->setBuddy(line);
    captions_.emplace_back(label, caption);
    header_->addRow(label, line);
  }
  return page;
}

QWidget* MessageWindow::BuildOptions() {
  options_ = new QGroupBox;
  options_->setObjectName("grpOptions");
  view_source_ = new QRadioButton;
  view_source_->setObjectName("radViewText");
  view_html_ = new QRadioButton;
  view_html_->setObjectName("radViewHTML");
  auto* layout = new QVBoxLayout(options_);
  layout->addWidget(view_html_);
  layout->addWidget(view_source_);
  // Only a click switches the view. ShowSource and ShowHtml check their buttons with setChecked,
  // which emits no clicked signal, so there is no loop.
  connect(view_source_, &QRadioButton::clicked, this, &MessageWindow::ShowSource);
  connect(view_html_, &QRadioButton::clicked, this, &MessageWindow::ShowHtml);
  return options_;
}

QWidget* MessageWindow::BuildAttachments() {
  attachment_row_ = new QWidget;
  attachment_caption_ = new QLabel;
  attachments_ = new QListWidget;
  attachments_->setObjectName("lstAttachments");
  // Several attachments can be selected for Save; they show as a wrapping row of icons at most 64
  // pixels high.
  attachments_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  attachments_->setFlow(QListView::LeftToRight);
  attachments_->setWrapping(true);
  attachments_->setMaximumHeight(64);
  attachments_->setContextMenuPolicy(Qt::CustomContextMenu);
  attachment_caption_->setBuddy(attachments_);
  auto* layout = new QHBoxLayout(attachment_row_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(attachment_caption_);
  layout->addWidget(attachments_, 1);
  connect(attachments_, &QListWidget::itemDoubleClicked, this, &MessageWindow::OpenAttachment);
  // The menu appears only over a selection, and both of its commands work on the selected items.
  connect(attachments_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    if (attachments_->selectedItems().isEmpty()) return;
    QMenu menu;
    menu.addAction(tr("Open"), this, &MessageWindow::OpenAttachment);
    menu.addAction(tr("Save..."), this, &MessageWindow::SaveAttachments);
    menu.exec(attachments_->viewport()->mapToGlobal(at));
  });
  return attachment_row_;
}

QWidget* MessageWindow::BuildHelpcall() {
  helpcall_ = new QGroupBox;
  helpcall_->setObjectName("grpHelpcall");
  call_caption_ = new QLabel;
  call_box_->setObjectName("cboHelpcall");
  call_caption_->setBuddy(call_box_);
  view_call_ = new QPushButton;
  view_call_->setObjectName("btnViewCustomer");
  auto* layout = new QHBoxLayout(helpcall_);
  layout->addWidget(call_caption_);
  layout->addWidget(call_box_, 1);
  layout->addWidget(view_call_);
  // Choosing a call in the box offers to move the message to it. View opens the call the box
  // holds, and does nothing when it holds none.
  connect(call_box_, &LookupBox::KeyChosen, this, &MessageWindow::ReassignCall);
  connect(view_call_, &QPushButton::clicked, this, [this] {
    if (const auto call = call_box_->Key()) desk_.openers.Open("qmHelpcalls", *call);
  });
  return helpcall_;
}

MessageWindow* MessageWindow::Open(Desk& desk, std::int32_t id) {
  // Fetches through the same GetMessageEx operation the record window was given; the lambda builds
  // the window for this desk.
  return OpenItem<MessageWindow>(desk.access, id, MessageOperations().fetch, [&] { return new MessageWindow(desk); });
}

QString MessageWindow::Field(const char* field) const {
  // Null gives empty text, integers give their decimal text and strings give themselves. Any other
  // kind of value also gives empty text, which is why dates are read through ValueText and
  // ToQVariant instead.
  const data::Value& value = Item().Get(field);
  if (value.IsNull()) return {};
  if (value.IsInteger()) return QString::number(value.AsInt64());
  return value.Holds<std::string>() ? QString::fromStdString(value.AsString()) : QString();
}

bool MessageWindow::IsSent() const {
  // Only the folder kSentFolder (-2) counts as sent; a null folder counts as received.
  const data::Value& folder = Item().Get("FolderId");
  return !folder.IsNull() && folder.AsInt32() == kSentFolder;
}

QString MessageWindow::Caption() const {
  // Before a row is loaded, or when the subject is empty, the title falls back to "Message
  // Details".
  const QString subject = Item().Table().RowCount() > 0 ? Field("Subject") : QString();
  return subject.isEmpty() ? tr("Message Details") : subject;
}

data::Fields MessageWindow::NewItemFields() const { return {{"Id", data::FieldType::kInt32, 0, data::kFieldKey}}; }

MessageSeed MessageWindow::Seed(TMessageAction action) const {
  // A draft keeps its own recipients, CC and BCC. An answer takes them from AddressesFor, so a
  // forward starts with no To.
  const bool draft = action == TMessageAction::MESSAGE_ACTION_DRAFT_ONLY;
  const AnswerAddresses addresses =
      draft ? AnswerAddresses{Field("Recipients"), Field("CCList"), Field("BCCList")}
            : AddressesFor(action, Field("Sender"), Field("Recipients"), Field("CCList"), Field("BCCList"));
  MessageSeed seed;
  seed.call_number = call_number_ ? QString::number(*call_number_) : QString();
  const data::Value& priority = Item().Get("Priority");
  // A message with no priority is answered with priority 2.
  seed.priority = priority.IsNull() ? 2 : priority.AsInt32();
  seed.to = addresses.to;
  seed.cc = addresses.cc;
  seed.bcc = addresses.bcc;
  seed.subject = Field("Subject");
  if (!draft) {
    // The date in the form the rest of the program shows dates in.
    seed.quote_header = QuoteHeader(ValueText(Item().Get("DateSent")), Field("Sender"), seed.subject);
  }
  seed.old_message = ItemId();
  seed.action = action;
  // A draft keeps the type of its body. An answer follows the current view, so an HTML message
  // viewed as source is answered as plain text.
  seed.plain_text = draft ? !html_body_ : !html_view_;
  seed.body = body_;
  // A forward, a resend and a draft go on with the message's files; a reply leaves them.
  if (action != TMessageAction::MESSAGE_ACTION_REPLY) seed.attachments = StoredFiles();
  return seed;
}

// A stored draft is edited in the composer, never shown here.
bool MessageWindow::CanShow() {
  // Any status other than kDraftStatus (7), null included, shows normally. For a draft, the fields
  // Seed reads are set here, as ShowItem sets them for a shown message, and false is returned once
  // the composer has the draft.
  const data::Value& status = Item().Get("Status");
  if (status.IsNull() || status.AsInt32() != kDraftStatus) return true;
  const data::Value& call = Item().Get("HelpcallId");
  call_number_ = call.IsNull() ? std::nullopt : std::optional<std::int32_t>(call.AsInt32());
  html_body_ = IsHtmlBody(Field("ContentType").toStdString());
  body_ = QString::fromStdString(CleanMessageBody(Field("Body").toStdString()));
  ComposerWindow::EditDraft(desk_, Seed(TMessageAction::MESSAGE_ACTION_DRAFT_ONLY));
  return false;
}

void MessageWindow::ShowItem() {
  // The open help call list is fetched, with its status text, and loaded before the box is set to
  // this message's call.
  ShowAttachments();
  const data::Value& call = Item().Get("HelpcallId");
  call_number_ = call.IsNull() ? std::nullopt : std::optional<std::int32_t>(call.AsInt32());
  ServerList& open_calls = desk_.lists.List("refOpenHelpcalls");
  FetchList(tr("Getting helpcalls"), open_calls);
  call_box_->Load(open_calls.Model());
  call_box_->SetKey(call_number_);
  // The help call group and Case Closed apply only when the message belongs to a call.
  helpcall_->setVisible(call_number_.has_value());
  case_closed_->setEnabled(call_number_.has_value());
  html_body_ = IsHtmlBody(Field("ContentType").toStdString());
  body_ = QString::fromStdString(CleanMessageBody(Field("Body").toStdString()));
  ShowBody();
  // The view options are shown only for HTML bodies, since a plain body has only one view.
  options_->setVisible(html_body_);
  ShowDirection();
}

void MessageWindow::ShowDirection() {
  // A sent message shows To, BCC and Resend and hides From, Reply and Forward; a received one does
  // the reverse. The date comes from DateSent or DateReceived to match, in the locale's short
  // format.
  const bool sent = IsSent();
  from_->setText(Field("Sender"));
  to_->setText(Field("Recipients"));
  cc_->setText(Field("CCList"));
  bcc_->setText(Field("BCCList"));
  subject_->setText(Field("Subject"));
  const data::Value& priority = Item().Get("Priority");
  priority_->setText(EditText(EditRepositoryItem("cxMessagePriority"), priority.IsNull() ? QVariant() : QVariant(priority.AsInt32())));
  const data::Value& date = Item().Get(sent ? "DateSent" : "DateReceived");
  sent_->setText(date.IsNull() ? QString() : QLocale().toString(ToQVariant(date).toDateTime(), QLocale::ShortFormat));
  header_->setRowVisible(to_, sent);
  header_->setRowVisible(bcc_, sent);
  header_->setRowVisible(from_, !sent);
  resend_->setVisible(sent);
  reply_->setVisible(!sent);
  forward_->setVisible(!sent);
  // Moves each cursor to the start, so a long address list shows its beginning.
  for (QLineEdit* line : {from_, to_, cc_, bcc_, subject_}) line->setCursorPosition(0);
}

std::vector<std::string> MessageWindow::StoredFiles() const {
  // Collects the stored paths of the attachment rows in row order, skipping rows whose FilePath is
  // null.
  std::vector<std::string> files;
  const data::ClientTable& rows = Item().Detail("Attachments");
  for (std::size_t row = 0; row < rows.RowCount(); ++row) {
    const data::Value& path = rows.Get(row, "FilePath");
    if (!path.IsNull()) files.push_back(path.AsString());
  }
  return files;
}

void MessageWindow::ShowAttachments() {
  attachments_->clear();
  for (const std::string& path : StoredFiles()) {
    // The list shows the name StoredAttachmentName derives, while the full stored path goes in
    // UserRole for AttachmentFiles to return.
    auto* item = new QListWidgetItem(QString::fromStdString(StoredAttachmentName(path)), attachments_);
    item->setData(Qt::UserRole, QString::fromStdString(path));
    item->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
  }
  attachment_row_->setVisible(attachments_->count() > 0);
}

void MessageWindow::ShowBody() {
  // An HTML body starts rendered and a plain one starts as text; html_view_ tracks which view is
  // up, for Seed.
  if (html_body_) {
    ShowHtml();
  } else {
    body_view_->ShowText(body_);
    html_view_ = false;
    view_source_->setChecked(true);
  }
}

void MessageWindow::ShowSource() {
  body_view_->ShowText(body_);
  html_view_ = false;
  view_source_->setChecked(true);
}

void MessageWindow::ShowHtml() {
  body_view_->ShowHtml(body_);
  html_view_ = true;
  view_html_->setChecked(true);
}

void MessageWindow::Answer(TMessageAction action) {
  ComposerWindow::ComposeResponse(desk_, Seed(action));
  close();
}

void MessageWindow::CloseCall() {
  // Nothing happens without a call or when the user declines.
  if (!call_number_ || !Prompts().AskConfirm(tr("Close associated helpcall and return to main window?"))) return;
  const std::int32_t call = *call_number_;
  const bool closed = RunShowingErrors(Prompts(), [&] {
    Prompts().SetStatus(tr("Closing helpcall"));
    const bool done = desk_.check(desk_.access.Service().CloseHelpcall(desk_.access.Token(), call));
    Prompts().SetStatus({});
    return done;
  });
  // The status is cleared again after RunShowingErrors, for a run that never reached the lambda's
  // own clear.
  Prompts().SetStatus({});
  if (!closed) return;
  // After a close, the help call lists are told to refresh, and then the window closes.
  desk_.lists.Speaker("spkHelpcalls").Speak();
  close();
}

void MessageWindow::ReassignCall(std::optional<std::int32_t> call) {
  // Returns at once for no call or for the current call, so setting the box back to call_number_
  // never starts a reassignment.
  if (!call || call == call_number_) return;
  ClientSettings& settings = desk_.access.Settings();
  // The question can be switched off; `suppressed` goes into AskAssistant and is stored again
  // further down.
  bool suppressed = settings.ReadBool("Suppress Reassign Callnumber Assistant", false);
  if (!suppressed &&
      !Prompts().AskAssistant(tr("Are you sure you want to reassign the helpcall that this message relates to?"),
                              suppressed)) {
    // On refusal, the box goes back to the message's current call.
    call_box_->SetKey(call_number_);
    return;
  }
  const bool moved = RunShowingErrors(Prompts(), [&] {
    Prompts().SetStatus(tr("Reassigning call number"));
    const bool done =
        desk_.check(desk_.access.Service().ReassignCallNumber(desk_.access.Token(), ItemId(), *call));
    Prompts().SetStatus({});
    return done;
  });
  Prompts().SetStatus({});
  if (!moved) {
    call_box_->SetKey(call_number_);  // the message stays with its call
    return;
  }
  call_number_ = call;
  call_box_->SetKey(call_number_);
  helpcall_->setVisible(true);
  case_closed_->setEnabled(true);
  // The choice about the question is stored only after a successful move, so switching it off
  // during a failed attempt is not saved.
  settings.WriteBool("Suppress Reassign Callnumber Assistant", suppressed);
  Prompts().SetStatus(tr("Refreshing helpcalls"));
  desk_.lists.Speaker("spkHelpcalls").Speak();
  Prompts().SetStatus({});
}

std::vector<std::string> MessageWindow::AttachmentFiles(bool selected_only) const {
  // Returns stored paths in list order, either of all items or of the selected ones only.
  std::vector<std::string> files;
  for (int row = 0; row < attachments_->count(); ++row) {
    const QListWidgetItem* item = attachments_->item(row);
    if (!selected_only || item->isSelected()) files.push_back(item->data(Qt::UserRole).toString().toStdString());
  }
  return files;
}

void MessageWindow::OpenAttachment() {
  // Only one file is opened: with three selected, it is the first of them in list order.
  const std::vector<std::string> files = AttachmentFiles(true);
  if (!files.empty()) DownloadWindow::DownloadAndOpen(desk_, files.front());
}

void MessageWindow::SaveAttachments() {
  std::vector<std::string> files = AttachmentFiles(true);
  if (files.empty()) return;
  // One file is saved under a name the user picks, starting from SafeAttachmentName of its shown
  // name; several files go into a chosen folder.
  const QFileDialog::Options style = FileDialogOptions(desk_.access.Settings());
  QString target;
  if (files.size() == 1) {
    const std::string shown = StoredAttachmentName(files.front());
    target = QFileDialog::getSaveFileName(this, tr("Save Attachment"), QString::fromStdString(SafeAttachmentName(shown)),
                                          QString(), nullptr, style);
  } else {
    target = QFileDialog::getExistingDirectory(this, tr("Save Attachments"), QString(),
                                               style | QFileDialog::ShowDirsOnly);
  }
  // An empty target means the dialog was cancelled.
  if (target.isEmpty()) return;
  // The download window shows and frees itself; this window does not wait for it.
  DownloadWindow::Download(desk_, std::move(files), target);
}

// The question says when the message's help call goes with it; the lists drop what went.
void MessageWindow::DeleteMessage() {
  // The help calls that would go with the message are found first so the question can name them;
  // if that lookup fails, nothing is deleted.
  std::vector<CallGoing> going;
  if (!RunShowingErrors(Prompts(), tr("Getting helpcall activity"), [&] {
        going = CallsGoingWith(desk_.access, desk_.check, {{ItemId(), call_number_}});
        return true;
      }))
    return;
  QString question = tr("Are you sure you want to delete this message?");
  if (const QString more = CallsGoingText(going); !more.isEmpty()) question += " " + more;
  // When DeleteItem returns false, the message lists are not refreshed.
  if (!DeleteItem(question, tr("Deleting message"))) return;
  desk_.prompts.SetStatus(tr("Getting messages"));
  desk_.lists.Speaker("spkMessages").Speak();
  desk_.prompts.SetStatus({});
}

QString MessageWindow::ItemReport() const {
  // Each row's caption and value are HTML-escaped. CC and BCC appear only when not blank, and
  // Priority uses the text already shown in its field.
  const auto row = [](const QString& caption, const QString& value) {
    return "<tr><td><b>" + caption.toHtmlEscaped() + "</b></td><td>" + value.toHtmlEscaped() + "</td></tr>";
  };
  QString html = "<h2>" + tr("Message Details").toHtmlEscaped() + "</h2><table>";
  html += row(tr("Call Number"), call_number_ ? QString::number(*call_number_) : QString());
  html += row(tr("To"), Field("Recipients")) + row(tr("From"), Field("Sender"));
  if (!Field("CCList").trimmed().isEmpty()) html += row(tr("CC"), Field("CCList"));
  if (!Field("BCCList").trimmed().isEmpty()) html += row(tr("BCC"), Field("BCCList"));
  html += row(tr("Priority"), priority_->text()) + row(tr("Subject"), Field("Subject")) + "</table><hr>";
  // An HTML body goes in as it is; a plain body is escaped inside <pre> so that its line breaks
  // stay.
  html += html_body_ ? body_ : "<pre>" + body_.toHtmlEscaped() + "</pre>";
  return html;
}

void MessageWindow::Retranslate() {
  // Captions were stored untranslated, so each call translates them into the current language; the
  // record window's own texts come last.
  for (const auto& [label, text] : captions_) label->setText(tr(text));
  reply_->setText(tr("Reply"));
  reply_->setToolTip(tr("Reply to the sender of this message"));
  forward_->setText(tr("Forward"));
  forward_->setToolTip(tr("Forward this message to another address"));
  resend_->setText(tr("Resend"));
  resend_->setToolTip(tr("Send this message again"));
  case_closed_->setText(tr("Case Closed"));
  case_closed_->setToolTip(tr("Close the helpcall this message belongs to"));
  options_->setTitle(tr("Options"));
  view_source_->setText(tr("View Source"));
  view_html_->setText(tr("View as HTML"));
  attachment_caption_->setText(tr("Attachments"));
  helpcall_->setTitle(tr("Helpcall"));
  call_caption_->setText(tr("Call Number"));
  view_call_->setText(tr("View"));
  RecordWindow::Retranslate();
}

}  // namespace vex::client
