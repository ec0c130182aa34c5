/*
 * Builds the mail composer window: address fields with address book pickers, subject, priority, a
 * plain-text choice, a help call box shown only for a call, a rich text body with a format bar,
 * and an attachment list. NewMessage, ComposeResponse and EditDraft each make the window, fill it
 * and show it, and the window deletes itself when closed. Sending and saving both go through
 * SendOrSave, which checks the To field, builds a ComposedMessage from the widgets and hands it to
 * SendComposedMessage; a save is the same call marked as a draft. Every visible text is stored
 * untranslated in actions_ or captions_ and set by Retranslate, at start and on each language
 * change.
 */
#include "client/helpdesk/mail/composer_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRegularExpression>
#include <QSplitter>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "client/helpdesk/articles/article_window.h"
#include "client/helpdesk/htmleditor/standard_html.h"
#include "client/helpdesk/mail/address_picker.h"
#include "client/helpdesk/mail/attachment_files.h"
#include "client/helpdesk/mail/download_window.h"
#include "client/helpdesk/mail/message_rules.h"
#include "client/shell/listviews/edit_list_box.h"
#include "client/shell/windows/busy_action.h"
#include "client/shell/windows/close_question.h"
#include "client/shell/windows/command_bar.h"
#include "client/shell/windows/data_pictures.h"
#include "client/shell/windows/guarded_document.h"
#include "client/shell/windows/file_dialogs.h"
#include "client/shell/windows/help_topics.h"
#include "client/shell/windows/print_report.h"
#include "client/shell/windows/window_placement.h"
#include "vex/lib/html.h"
#include "vex/lib/module_rights.h"
#include "vex/lib/text.h"

namespace vex::client {
namespace {

using contract::TMessageAction;
using contract::TSendOption;

// The sizes offered in the editable size box. A typed size above 0 and up to 400 is also accepted.
constexpr int kFontSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// An attachment item's file: a local path, or the name of a file the server holds.
constexpr int kLocalPathRole = Qt::UserRole;
// Each item holds exactly one of the two roles: Attach sets only the local path, and AttachStored
// only the stored name. ViewAttachment and Attachments tell them apart by whether the stored name
// is empty.
constexpr int kStoredNameRole = Qt::UserRole + 1;

// The signature as the server holds it, as plain text. NewMessage converts it to HTML, while
// StartBody inserts it as text.
QString Signature(ServerAccess& access) { return QString::fromStdString(access.CurrentUser().Signature); }

// Every send only queues the mail on the server; it leaves at the server's own mail check, when
// that is on, or when Check Mail runs. Only administrators may read whether it is on, and how
// often; for the rest, and when the server does not answer, it stays open. The read runs on a
// worker while the window is built, so opening costs no extra round trip.
class MailCheckRead {
 public:
  // For a user who is not an administrator nothing is started, so Minutes gives none.
  explicit MailCheckRead(ServerAccess& access) {
    if (!lib::AccessIncludesAny(*access.CurrentUser().Access, lib::ModuleSetOf({contract::TModuleCode::modAdmin})))
      return;
    // The worker holds its own share of minutes_, so it writes into storage that lives as long as
    // either side. A result other than OK leaves the value none, and a switched-off mail check
    // gives 0.
    work_.emplace(access.Start([minutes = minutes_, token = access.Token()](contract::IVexService& service) {
      std::unique_ptr<contract::TSystemSettings> settings;
      if (service.GetSystemSettings(token, settings) == contract::TResultCode::VEX_RESULT_OK && settings)
        *minutes = settings->CheckMail ? settings->CheckMailMinutes : 0;
    }));
  }

  // Blocks until the read has ended. None means unknown (not an administrator, a failure, or a
  // refusal), 0 means the server's mail check is off, and a positive value is its interval in
  // minutes.
  std::optional<int> Minutes() {
    if (!work_) return std::nullopt;
    try {
      work_->Wait();
    } catch (const std::exception&) {
      return std::nullopt;  // a hint only: the send says what is wrong with the server
    }
    return *minutes_;
  }

 private:
  std::shared_ptr<std::optional<int>> minutes_ = std::make_shared<std::optional<int>>();
  std::optional<ChannelWork> work_;
};

}  // namespace

// The settings read starts early in the body and is collected near the end, so its round trip
// overlaps building the widgets.
ComposerWindow::ComposerWindow(Desk& desk, QString call_number)
    : QMainWindow(nullptr),
      desk_(desk),
      prompts_(this, statusBar()),
      call_number_(std::move(call_number).trimmed()),
      to_(new QLineEdit),
      cc_(new QLineEdit),
      bcc_(new QLineEdit),
      subject_(new QLineEdit),
      priority_(new EditListBox("cxMessagePriority")),
      helpcall_(new QGroupBox),
      call_label_(new QLabel),
      case_closed_(new QCheckBox),
      write_article_(new QCheckBox),
      plain_box_(new QCheckBox),
      body_(new QTextEdit),
      attachments_(new QListWidget),
      font_(new QFontComboBox),
      size_(new QComboBox),
      queue_note_(new QLabel) {
  setObjectName("frmMessageCompose");
  // The window owns itself: closing it deletes it, so a pointer returned by a factory is valid
  // only until then.
  setAttribute(Qt::WA_DeleteOnClose);
  statusBar()->setObjectName("statBar");
  // The note gives way to the status of a send, and never widens the window: one line, whole in
  // its tip.
  queue_note_->setObjectName("lblQueueNote");
  // The Ignored horizontal policy lets long text be clipped instead of widening the window.
  // ShowQueueNote copies the whole text into the tooltip.
  queue_note_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  statusBar()->addWidget(queue_note_, 1);
  MailCheckRead mail_check(desk_.access);
  // A quoted message's pictures and style sheets are never read from this computer or the net;
  // the pictures it carries within itself show, as in the message window.
  body_->setDocument(new GuardedDocument(body_, LoadDataPicture));
  body_->setObjectName("txtBody");
  body_->setAcceptRichText(true);
  // Key presses in the body pass through eventFilter, which turns typed addresses into links.
  body_->installEventFilter(this);
  // The same default priority that Message uses when the box is empty.
  priority_->SetValue(2);
  BuildActions();
  BuildFormatBar();
  // The fields keep their height; the body takes the rest, beside the attachments below it.
  auto* splitter = new QSplitter(Qt::Vertical);
  splitter->addWidget(body_);
  attachments_->setObjectName("lstAttachments");
  attachments_->setViewMode(QListView::ListMode);
  attachments_->setFlow(QListView::LeftToRight);
  attachments_->setWrapping(true);
  attachments_->setEditTriggers(QAbstractItemView::EditKeyPressed);
  attachments_->setContextMenuPolicy(Qt::CustomContextMenu);
  attachments_->setMaximumHeight(70);
  splitter->addWidget(attachments_);
  splitter->setStretchFactor(0, 1);
  splitter->setStretchFactor(1, 0);
  // The splitter would give the list the height it hints (a list's is tall), of which the list
  // fills only its most: the body starts with all but the list's height.
  splitter->setSizes({QWIDGETSIZE_MAX, attachments_->maximumHeight()});
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(BuildFields());
  layout->addWidget(splitter, 1);
  setCentralWidget(page);
  connect(attachments_, &QListWidget::itemDoubleClicked, this, &ComposerWindow::ViewAttachment);
  // View and Remove are offered only when an item is current, since both act on the current item.
  connect(attachments_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QMenu menu;
    menu.addAction(tr("Attach..."), this, &ComposerWindow::AttachChosen);
    if (attachments_->currentItem() != nullptr) {
      menu.addAction(tr("View"), this, &ComposerWindow::ViewAttachment);
      menu.addAction(tr("Remove"), this, &ComposerWindow::RemoveAttachment);
    }
    menu.exec(attachments_->viewport()->mapToGlobal(at));
  });
  connect(body_, &QTextEdit::currentCharFormatChanged, this, &ComposerWindow::ShowFormat);
  connect(subject_, &QLineEdit::textChanged, this, &ComposerWindow::ShowTitle);
  helpcall_->setVisible(!call_number_.isEmpty());
  // The call number is escaped inside the link text. The href is a placeholder: activating the
  // link opens the help call by number, and toInt gives 0 for text that is not a number.
  call_label_->setText("<a href=\"#\">" + call_number_.toHtmlEscaped() + "</a>");
  connect(call_label_, &QLabel::linkActivated, this,
          [this] { desk_.openers.Open("qmHelpcalls", call_number_.toInt()); });
  // Must be set before Retranslate, whose ShowQueueNote reads it.
  mail_check_minutes_ = mail_check.Minutes();
  Retranslate();
  resize(760, 620);
  // Runs after resize, so a stored placement overrides the default size.
  RestorePlacement(*this, desk_.access.Settings());
}

void ComposerWindow::BuildActions() {
  QToolBar* bar = AddCommandBar(*this, "barMain");
  // Each action's untranslated text is kept in actions_ for Retranslate. QT_TR_NOOP only marks the
  // text for translation.
  const auto add = [this](const char* name, const char* text, const QKeySequence& shortcut = {}) {
    auto* action = new QAction(this);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    actions_.emplace_back(action, text);
    return action;
  };
  QAction* send = add("actSend", QT_TR_NOOP("Send"), QKeySequence(Qt::CTRL | Qt::Key_Return));
  QAction* wait = add("actSendAndWait", QT_TR_NOOP("Send and wait for customer's response"));
  QAction* leave = add("actSendAndLeave", QT_TR_NOOP("Just Send (retain existing helpcall status)"));
  QAction* close_call = add("actSendAndClose", QT_TR_NOOP("Send and close the helpcall"));
  QAction* save = add("actSave", QT_TR_NOOP("Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
  QAction* attach = add("actAttach", QT_TR_NOOP("Attach..."));
  QAction* print = add("actPrint", QT_TR_NOOP("Print"), QKeySequence(Qt::CTRL | Qt::Key_P));
  QAction* preview = add("actPreview", QT_TR_NOOP("Preview"));
  QAction* help = add("actHelp", QT_TR_NOOP("Help"), QKeySequence(Qt::Key_F1));
  auto* send_menu = new QMenu(this);
  send_menu->addActions({wait, leave, close_call});
  send->setMenu(send_menu);
  bar->addAction(send);
  // MenuButtonPopup makes a click on the button send at once, while its arrow opens the three send
  // choices.
  static_cast<QToolButton*>(bar->widgetForAction(send))->setPopupMode(QToolButton::MenuButtonPopup);
  bar->addAction(save);
  bar->addSeparator();
  bar->addAction(attach);
  bar->addSeparator();
  bar->addActions({print, preview});
  bar->addSeparator();
  bar->addAction(help);
  // With no option, Send takes the choice from the Case Closed box.
  connect(send, &QAction::triggered, this, [this] { Send(); });
  connect(wait, &QAction::triggered, this, [this] { Send(TSendOption::sopAwaitResponse); });
  connect(leave, &QAction::triggered, this, [this] { Send(TSendOption::sopLeaveStatus); });
  connect(close_call, &QAction::triggered, this, [this] { Send(TSendOption::sopCaseClosed); });
  connect(save, &QAction::triggered, this, &ComposerWindow::SaveDraft);
  connect(attach, &QAction::triggered, this, &ComposerWindow::AttachChosen);
  connect(print, &QAction::triggered, this, [this] { Print(false); });
  connect(preview, &QAction::triggered, this, [this] { Print(true); });
  connect(help, &QAction::triggered, this, [this] { ShowHelpTopic(desk_.access, "ComposingMessages"); });
}

void ComposerWindow::BuildFormatBar() {
  // Puts the format bar on a row of its own, below the main bar.
  addToolBarBreak();
  QToolBar* bar = AddCommandBar(*this, "barFormat");
  bar->setToolButtonStyle(toolButtonStyle());
  font_->setObjectName("cboFont");
  size_->setObjectName("cboFontSize");
  size_->setEditable(true);
  for (const int size : kFontSizes) size_->addItem(QString::number(size));
  size_->setMaximumWidth(70);
  bar->addWidget(font_);
  bar->addWidget(size_);
  connect(font_, &QFontComboBox::currentFontChanged, this, [this](const QFont& font) {
    // showing_format_ is true while ShowFormat sets the boxes to match the cursor. Without this
    // guard, those changes would apply the shown font back to the text.
    if (showing_format_) return;
    ApplyFormat([&](QTextCharFormat& format) { format.setFontFamilies({font.family()}); });
  });
  // Fires when an entry is chosen or Enter is pressed in the editable box. Example: "13.5" is
  // applied, while "0", "500" or "abc" only beeps.
  connect(size_, &QComboBox::textActivated, this, [this](const QString& text) {
    if (showing_format_) return;
    bool number = false;
    const double points = text.toDouble(&number);
    if (!number || points <= 0 || points > 400) {
      QApplication::beep();
      return;
    }
    ApplyFormat([&](QTextCharFormat& format) { format.setFontPointSize(points); });
  });
  // Actions added here start with empty text, which Retranslate fills in. For a checkable action,
  // triggered carries the new checked state, which the bold, italic and underline handlers use;
  // the other handlers ignore it.
  const auto toggle = [this, bar](const char* name, const char* text, auto apply) {
    auto* action = bar->addAction(QString());
    action->setObjectName(name);
    actions_.emplace_back(action, text);
    connect(action, &QAction::triggered, this, apply);
    return action;
  };
  toggle("actFont", QT_TR_NOOP("Font..."), [this] {
    bool chosen = false;
    const QFont font = QFontDialog::getFont(&chosen, body_->currentFont(), this);
    if (chosen) ApplyFormat([&](QTextCharFormat& format) { format.setFont(font); });
  });
  QAction* bold = toggle("actBold", QT_TR_NOOP("B"), [this](bool on) {
    ApplyFormat([&](QTextCharFormat& format) { format.setFontWeight(on ? QFont::Bold : QFont::Normal); });
  });
  QAction* italic = toggle("actItalic", QT_TR_NOOP("I"),
                           [this](bool on) { ApplyFormat([&](QTextCharFormat& format) { format.setFontItalic(on); }); });
  QAction* underline = toggle("actUnderline", QT_TR_NOOP("U"), [this](bool on) {
    ApplyFormat([&](QTextCharFormat& format) { format.setFontUnderline(on); });
  });
  for (QAction* action : {bold, italic, underline}) action->setCheckable(true);
  bar->addSeparator();
  const std::tuple<const char*, const char*, Qt::Alignment> alignments[] = {
      {"actAlignLeft", QT_TR_NOOP("Left"), Qt::AlignLeft},
      {"actAlignCenter", QT_TR_NOOP("Center"), Qt::AlignHCenter},
      {"actAlignRight", QT_TR_NOOP("Right"), Qt::AlignRight},
      {"actAlignJustify", QT_TR_NOOP("Justify"), Qt::AlignJustify}};
  for (const auto& [name, text, alignment] : alignments)
    toggle(name, text, [this, alignment = alignment] { body_->setAlignment(alignment); });
  bar->addSeparator();
  // Works as a toggle. If the cursor's paragraph is already in a list of this style, only that
  // paragraph leaves the list; otherwise createList makes a new list of this style, so Numbering
  // on a bulleted paragraph gives a numbered list.
  const auto list = [this](QTextListFormat::Style style) {
    QTextCursor cursor = body_->textCursor();
    if (QTextList* current = cursor.currentList(); current != nullptr && current->format().style() == style) {
      current->remove(cursor.block());
      return;
    }
    cursor.createList(style);
  };
  toggle("actBullets", QT_TR_NOOP("Bullets"), [list] { list(QTextListFormat::ListDisc); });
  toggle("actNumbering", QT_TR_NOOP("Numbering"),
         [list] { list(QTextListFormat::ListDecimal); });
  const auto indent = [this](int step) {
    QTextCursor cursor = body_->textCursor();
    QTextBlockFormat format = cursor.blockFormat();
    // Indentation never goes below 0, so Decrease Indent at level 0 changes nothing.
    format.setIndent(std::max(0, format.indent() + step));
    cursor.setBlockFormat(format);
  };
  toggle("actOutdent", QT_TR_NOOP("Decrease Indent"), [indent] { indent(-1); });
  toggle("actIndent", QT_TR_NOOP("Increase Indent"), [indent] { indent(1); });
  bar->addSeparator();
  auto* insert = new QMenu(this);
  // Cancelling, or entering an empty address, inserts nothing. A selection is replaced by the same
  // text in link format; without a selection, the address itself becomes the link text.
  QAction* link = insert->addAction(QString(), this, [this] {
    bool ok = false;
    const QString address =
        QInputDialog::getText(this, tr("Hyperlink"), tr("Address:"), QLineEdit::Normal, "https://", &ok).trimmed();
    if (!ok || address.isEmpty()) return;
    QTextCursor cursor = body_->textCursor();
    const QString shown = cursor.hasSelection() ? cursor.selectedText() : address;
    QTextCharFormat format;
    format.setAnchor(true);
    format.setAnchorHref(address);
    format.setFontUnderline(true);
    format.setForeground(Qt::blue);
    cursor.insertText(shown, format);
  });
  actions_.emplace_back(link, QT_TR_NOOP("Hyperlink..."));
  QAction* line = insert->addAction(QString(), this, [this] { body_->textCursor().insertHtml("<hr>"); });
  actions_.emplace_back(line, QT_TR_NOOP("Horizontal Line"));
  QAction* insert_action = bar->addAction(QString());
  insert_action->setObjectName("actInsert");
  insert_action->setMenu(insert);
  actions_.emplace_back(insert_action, QT_TR_NOOP("Insert"));
  // InstantPopup opens the Insert menu on any click, because the action itself does nothing.
  static_cast<QToolButton*>(bar->widgetForAction(insert_action))->setPopupMode(QToolButton::InstantPopup);
}

QWidget* ComposerWindow::BuildFields() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* form = new QFormLayout;
  // Kept so that SetPlainText can hide the plain-text row.
  form_ = form;
  const auto row = [&](QWidget* field, const char* caption, const char* name) {
    auto* label = new QLabel;
    label->setBuddy(field);
    captions_.emplace_back(label, caption);
    field->setObjectName(name);
    form->addRow(label, field);
  };
  // Each address field gets a "..." button that opens the address picker for that field only.
  for (auto [field, caption, name, button] :
       {std::tuple{to_, QT_TR_NOOP("To"), "txtTo", "btnTo"}, std::tuple{cc_, QT_TR_NOOP("CC"), "txtCC", "btnCC"},
        std::tuple{bcc_, QT_TR_NOOP("BCC"), "txtBCC", "btnBCC"}}) {
    auto* line = new QWidget;
    auto* box = new QHBoxLayout(line);
    box->setContentsMargins(0, 0, 0, 0);
    auto* pick = new QToolButton;
    pick->setObjectName(button);
    pick->setText("...");
    box->addWidget(field, 1);
    box->addWidget(pick);
    field->setObjectName(name);
    auto* label = new QLabel;
    label->setBuddy(field);
    captions_.emplace_back(label, caption);
    // The pick button is neither a label nor a check box, so Retranslate sets this text as its
    // tooltip.
    captions_.emplace_back(pick, QT_TR_NOOP("Choose addresses from the address book"));
    form->addRow(label, line);
    connect(pick, &QToolButton::clicked, this, [this, field = field] { PickAddresses(field); });
  }
  row(subject_, QT_TR_NOOP("Subject"), "txtSubject");
  subject_->setMaxLength(255);
  row(priority_, QT_TR_NOOP("Priority"), "cboPriority");
  row(plain_box_, QT_TR_NOOP("Send as plain text"), "chkPlainText");
  layout->addLayout(form);
  helpcall_->setObjectName("grpHelpcall");
  auto* call_form = new QFormLayout(helpcall_);
  auto* call_caption = new QLabel;
  captions_.emplace_back(call_caption, QT_TR_NOOP("Call Number"));
  call_label_->setObjectName("txtCallNumber");
  call_form->addRow(call_caption, call_label_);
  case_closed_->setObjectName("chkCaseClosed");
  write_article_->setObjectName("chkWriteArticle");
  // Check boxes take their caption as their own text in Retranslate.
  captions_.emplace_back(case_closed_, QT_TR_NOOP("Case Closed"));
  captions_.emplace_back(write_article_, QT_TR_NOOP("Write Article"));
  call_form->addRow(case_closed_);
  call_form->addRow(write_article_);
  layout->addWidget(helpcall_);
  return page;
}

ComposerWindow* ComposerWindow::NewMessage(Desk& desk, const QString& call_number, const QString& to) {
  auto* window = new ComposerWindow(desk, call_number);
  window->to_->setText(to);
  // Hidden for a new message, so SendOrSave, which tests isVisible, never writes an article from
  // one.
  window->write_article_->hide();
  window->body_->setHtml(QString::fromStdString(lib::TextToHTML(Signature(desk.access).toStdString())));
  // The inserted signature alone does not count as written when the window closes.
  window->body_->document()->setModified(false);
  window->show();
  return window;
}

void ComposerWindow::StartBody(const MessageSeed& seed, bool with_header) {
  // Set before the body is filled, because the fill below depends on seed.plain_text.
  SetPlainText(seed.plain_text);
  to_->setText(seed.to);
  cc_->setText(seed.cc);
  bcc_->setText(seed.bcc);
  priority_->SetValue(seed.priority);
  old_message_ = seed.old_message;
  body_->clear();
  QTextCursor cursor(body_->document());
  // With a header, the body is two empty lines to type in, the signature, the quote header, and
  // then the quoted message.
  if (with_header) {
    cursor.insertBlock();
    cursor.insertBlock();
    cursor.insertText(Signature(desk_.access));
    cursor.insertBlock();
    cursor.insertText(seed.quote_header.trimmed());
    cursor.insertBlock();
  }
  if (seed.plain_text)
    cursor.insertText(seed.body);
  else
    cursor.insertHtml(seed.body);
  // Only a response keeps the quoted text, which is later passed to the article written after
  // sending.
  quotation_ = with_header ? seed.body : QString();
  // The cursor goes to the start, so typing begins above the signature.
  body_->moveCursor(QTextCursor::Start);
  body_->document()->setModified(false);
}

ComposerWindow* ComposerWindow::ComposeResponse(Desk& desk, const MessageSeed& seed) {
  auto* window = new ComposerWindow(desk, seed.call_number);
  window->StartBody(seed, true);
  for (const std::string& stored : seed.attachments) window->AttachStored(stored);
  window->subject_->setText(AnswerSubject(seed.subject, seed.action));
  // The seed's action is what Message sends, unless the message is saved as a draft.
  window->action_ = seed.action;
  window->show();
  return window;
}

ComposerWindow* ComposerWindow::EditDraft(Desk& desk, const MessageSeed& seed) {
  auto* window = new ComposerWindow(desk, seed.call_number);
  window->StartBody(seed, false);
  for (const std::string& stored : seed.attachments) window->AttachStored(stored);
  window->subject_->setText(seed.subject);
  // Marks the window as an opened draft: Message turns this into SEND when it is sent, and keeps
  // DRAFT_ONLY when it is saved again.
  window->action_ = TMessageAction::MESSAGE_ACTION_DRAFT_ONLY;
  window->show();
  return window;
}

void ComposerWindow::SetPlainText(bool plain) {
  plain_seed_ = plain;
  plain_box_->setChecked(plain);
  // A text answer stays text: the choice is not offered.
  form_->setRowVisible(plain_box_, !plain);
}

bool ComposerWindow::PlainText() const { return plain_seed_ || plain_box_->isChecked(); }

QString ComposerWindow::BodyHtml() const { return StandardHtml(*body_->document()); }

// An item's text is editable, so renaming an item changes the name the recipient sees, not the
// file that is read.
std::vector<ComposedAttachment> ComposerWindow::Attachments() const {
  std::vector<ComposedAttachment> attached;
  for (int row = 0; row < attachments_->count(); ++row) {
    const QListWidgetItem* item = attachments_->item(row);
    attached.push_back(
        {item->data(kLocalPathRole).toString(), item->text(), item->data(kStoredNameRole).toString()});
  }
  return attached;
}

ComposedMessage ComposerWindow::Message(TSendOption option, bool draft) const {
  ComposedMessage message;
  // What the check passes is what is sent: the address texts go trimmed.
  message.to = to_->text().trimmed();
  message.cc = cc_->text().trimmed();
  message.bcc = bcc_->text().trimmed();
  message.subject = subject_->text();
  message.html = !PlainText();
  message.body = message.html ? BodyHtml() : body_->toPlainText();
  // An empty priority box falls back to 2.
  message.priority = priority_->Value().isNull() ? 2 : priority_->Value().toInt();
  message.call_number = call_number_;
  message.option = option;
  message.old_message = old_message_;
  // A save always gives DRAFT_ONLY. Sending an opened draft gives SEND. Any other send keeps the
  // window's action.
  message.action = draft                                                   ? TMessageAction::MESSAGE_ACTION_DRAFT_ONLY
                   : action_ == TMessageAction::MESSAGE_ACTION_DRAFT_ONLY ? TMessageAction::MESSAGE_ACTION_SEND
                                                                          : action_;
  message.attachments = Attachments();
  return message;
}

bool ComposerWindow::SendOrSave(bool send, TSendOption option) {
  // Only To is checked, and a draft needs a valid To too, so a save without one fails and the
  // window stays open.
  if (!lib::IsEmailAddress(to_->text().toStdString())) {
    prompts_.ShowMessage(tr("You must specify at least one valid email address to send the message to."));
    return false;
  }
  const ComposedMessage message = Message(option, !send);
  const bool stored = RunShowingErrors(prompts_, [&] {
    prompts_.SetStatus(send ? tr("Sending message to server") : tr("Saving message on the server"));
    const bool taken = SendComposedMessage(desk_.access, desk_.check, message);
    prompts_.SetStatus({});
    return taken;
  });
  // Cleared again here because, when SendComposedMessage raises, the lambda's own clearing is
  // never reached.
  prompts_.SetStatus({});
  if (!stored) return false;
  // Once set, closeEvent no longer asks whether to save.
  sent_ = true;
  // The article is written only after a real send, and only when the check box is checked and
  // visible; it is hidden for new messages and for windows without a help call. A failed article
  // does not undo the send.
  if (send && write_article_->isVisible() && write_article_->isChecked()) {
    RunShowingErrors(prompts_, [&] {
      return ArticleWindow::NewArticleFrom(desk_, message.subject, quotation_, BodyHtml()) != nullptr;
    });
  }
  return true;
}

bool ComposerWindow::Send(std::optional<TSendOption> option) {
  const TSendOption chosen =
      option.value_or(case_closed_->isChecked() ? TSendOption::sopCaseClosed : TSendOption::sopAwaitResponse);
  if (!SendOrSave(true, chosen)) return false;
  desk_.lists.Speaker("spkMessages").Speak();
  // Every option except leaving the status as it is changes the help call, so only then is the
  // help call list refreshed.
  if (chosen != TSendOption::sopLeaveStatus) {
    desk_.prompts.SetStatus(tr("Getting helpcalls"));
    desk_.lists.Speaker("spkHelpcalls").Speak();
    desk_.prompts.SetStatus({});
  }
  // sent_ is already set, so this close asks nothing.
  close();
  return true;
}

bool ComposerWindow::SaveDraft() {
  if (!SendOrSave(false, TSendOption::sopLeaveStatus)) return false;
  close();
  return true;
}

void ComposerWindow::closeEvent(QCloseEvent* event) {
  const bool written = !to_->text().isEmpty() || !cc_->text().isEmpty() || !bcc_->text().isEmpty() ||
                       !subject_->text().isEmpty() || body_->document()->isModified();
  const CloseAnswer answer = !sent_ && written ? AskSaveBeforeClosing(*this, prompts_) : CloseAnswer::kDiscard;
  if (answer == CloseAnswer::kStay ||
      (answer == CloseAnswer::kSave && !SendOrSave(false, TSendOption::sopLeaveStatus))) {
    event->ignore();
    return;
  }
  // The placement is stored only when the window really closes.
  StorePlacement(*this, desk_.access.Settings());
  event->accept();
}

void ComposerWindow::PickAddresses(QLineEdit* field) {
  // The field is replaced only when the picker was not cancelled.
  if (const std::optional<QString> chosen = AddressPicker::Execute(desk_, field->text(), this)) field->setText(*chosen);
}

void ComposerWindow::Attach(const QString& path) {
  // Shown under the file's own name. The item is editable, so the name sent can be changed without
  // touching the file.
  auto* item = new QListWidgetItem(QFileInfo(path).fileName(), attachments_);
  item->setData(kLocalPathRole, path);
  item->setFlags(item->flags() | Qt::ItemIsEditable);
  item->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
}

void ComposerWindow::AttachStored(const std::string& stored_name) {
  // Shown without the server's prefix, while the full stored name stays in the role and is used to
  // read the file.
  auto* item = new QListWidgetItem(QString::fromStdString(StoredAttachmentName(stored_name)), attachments_);
  item->setData(kStoredNameRole, QString::fromStdString(stored_name));
  item->setFlags(item->flags() | Qt::ItemIsEditable);
  item->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
}

void ComposerWindow::AttachChosen() {
  // Several files may be chosen at once, and empty paths are skipped.
  for (const QString& path : QFileDialog::getOpenFileNames(this, tr("Attach"), QString(), QString(), nullptr,
                                                             FileDialogOptions(desk_.access.Settings())))
    if (!path.isEmpty()) Attach(path);
}

void ComposerWindow::ViewAttachment() {
  const QListWidgetItem* item = attachments_->currentItem();
  if (item == nullptr) return;
  const QString stored = item->data(kStoredNameRole).toString();
  // A local file is opened where it lies. A file the server holds is downloaded first and then
  // opened.
  if (stored.isEmpty())
    OpenDownloadedFile(item->data(kLocalPathRole).toString(), prompts_);
  else
    DownloadWindow::DownloadAndOpen(desk_, stored.toStdString());
}

// Deleting the item takes it out of the list, so it is no longer sent.
void ComposerWindow::RemoveAttachment() { delete attachments_->currentItem(); }

void ComposerWindow::ShowFormat() {
  showing_format_ = true;
  const QTextCharFormat format = body_->currentCharFormat();
  // A family the font box does not list leaves the box as it was.
  const QStringList families = format.fontFamilies().toStringList();
  if (!families.isEmpty()) {
    const int found = font_->findText(families.front());
    if (found >= 0) font_->setCurrentIndex(found);
  }
  // A point size of 0 or less means the format sets none, so the size box keeps what it shows.
  if (format.fontPointSize() > 0) size_->setCurrentText(QString::number(format.fontPointSize()));
  for (auto [name, on] : {std::pair{"actBold", format.fontWeight() >= QFont::Bold},
                          std::pair{"actItalic", format.fontItalic()}, std::pair{"actUnderline", format.fontUnderline()}})
    findChild<QAction*>(name)->setChecked(on);
  showing_format_ = false;
}

void ComposerWindow::ApplyFormat(const std::function<void(QTextCharFormat&)>& change) {
  // The change is applied to an empty format, so the merges below alter only the property it sets.
  QTextCharFormat format;
  change(format);
  QTextCursor cursor = body_->textCursor();
  // With no selection, the word under the cursor is formatted.
  if (!cursor.hasSelection()) cursor.select(QTextCursor::WordUnderCursor);
  cursor.mergeCharFormat(format);
  // Also applied to the current format, so the next typed text carries the change too.
  body_->mergeCurrentCharFormat(format);
  // Returns focus from the format bar to the body.
  body_->setFocus();
}

// A web or mail address typed before Space or Enter becomes a link to itself.
void ComposerWindow::LinkTypedAddress() {
  QTextCursor cursor = body_->textCursor();
  // Runs from the key press before the Space or Enter is inserted, and looks only at the
  // paragraph's text before the cursor.
  const QString before = cursor.block().text().left(cursor.positionInBlock());
  static const QRegularExpression address(R"((?:https?://|mailto:|www\.)\S+$)",
                                          QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch typed = address.match(before);
  if (!typed.hasMatch() || (typed.capturedStart() > 0 && !before.at(typed.capturedStart() - 1).isSpace())) return;
  const QString text = typed.captured();
  const QTextCharFormat plain = cursor.charFormat();
  // Selects from the cursor back to the start of the address, which the merge below turns into a
  // link.
  cursor.setPosition(cursor.block().position() + typed.capturedStart(), QTextCursor::KeepAnchor);
  QTextCharFormat link = plain;
  link.setAnchor(true);
  link.setAnchorHref(text.startsWith("www.", Qt::CaseInsensitive) ? "http://" + text : text);
  link.setFontUnderline(true);
  link.setForeground(Qt::blue);
  cursor.mergeCharFormat(link);
  QTextCharFormat after = plain;
  after.setAnchor(false);
  after.setAnchorHref({});
  // The current format drops the link, so the Space or Enter about to be typed, and what follows
  // it, are not part of the link.
  body_->setCurrentCharFormat(after);
}

bool ComposerWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == body_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) LinkTypedAddress();
  }
  // The event is never consumed, so the key still reaches the body after LinkTypedAddress.
  return QMainWindow::eventFilter(watched, event);
}

void ComposerWindow::Print(bool preview) {
  const auto row = [](const QString& caption, const QString& value) {
    // Captions and values are escaped, so address or subject text cannot add markup to the report.
    return "<tr><td><b>" + caption.toHtmlEscaped() + "</b></td><td>" + value.toHtmlEscaped() + "</td></tr>";
  };
  QString html = "<h2>" + tr("New Message").toHtmlEscaped() + "</h2><table>" + row(tr("To"), to_->text());
  // The CC and BCC rows appear only when those fields are not blank.
  if (!cc_->text().trimmed().isEmpty()) html += row(tr("CC"), cc_->text());
  if (!bcc_->text().trimmed().isEmpty()) html += row(tr("BCC"), bcc_->text());
  html += row(tr("Priority"), priority_->currentText()) + row(tr("Subject"), subject_->text());
  if (!call_number_.isEmpty()) html += row(tr("Call Number"), call_number_);
  html += "</table><hr>";
  GuardedDocument report;
  report.setHtml(html);
  QTextCursor end(&report);
  end.movePosition(QTextCursor::End);
  // The body is appended after the header as a fragment, keeping its formatting.
  end.insertFragment(QTextDocumentFragment(body_->document()));
  PrintReport(this, report, preview, windowTitle());
}

void ComposerWindow::changeEvent(QEvent* event) {
  // Retranslate is also run once by the constructor. This call catches later language changes.
  if (event->type() == QEvent::LanguageChange) Retranslate();
  QMainWindow::changeEvent(event);
}

void ComposerWindow::Retranslate() {
  for (const auto& [action, text] : actions_) action->setText(tr(text));
  for (const auto& [widget, text] : captions_) {
    // Labels and check boxes take the text itself, and any other widget (the pick buttons) takes
    // it as a tooltip.
    if (auto* label = qobject_cast<QLabel*>(widget))
      label->setText(tr(text));
    else if (auto* box = qobject_cast<QCheckBox*>(widget))
      box->setText(tr(text));
    else
      widget->setToolTip(tr(text));
  }
  helpcall_->setTitle(tr("Helpcall"));
  ShowQueueNote();
  ShowTitle();
}

void ComposerWindow::ShowQueueNote() {
  // None gives the general note, a positive value names the interval, and 0 means only Check Mail
  // sends mail.
  if (!mail_check_minutes_)
    queue_note_->setText(
        tr("Sent mail is queued on the server; it leaves at the server's next mail check, if that is on, or when "
           "Check Mail runs."));
  else if (*mail_check_minutes_ > 0)
    queue_note_->setText(
        tr("Sent mail is queued on the server; it leaves at the next mail check (every %1 min) or when Check Mail "
           "runs.")
            .arg(*mail_check_minutes_));
  else
    queue_note_->setText(tr("Sent mail is queued on the server; it leaves when Check Mail runs."));
  queue_note_->setToolTip(queue_note_->text());
}

// Called on every subject change, and by Retranslate for the empty-subject title.
void ComposerWindow::ShowTitle() { setWindowTitle(subject_->text().isEmpty() ? tr("New Message") : subject_->text()); }

}  // namespace vex::client
