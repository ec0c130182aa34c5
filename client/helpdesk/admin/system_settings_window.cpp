/*
 * Edits the server's system settings in a four-page window. Each editor is bound to a field of
 * TSystemSettings when its page is built, and EachSetting walks those bindings so that loading,
 * reading back and saving share one list. The values loaded at open are kept in loaded_; on OK the
 * window fetches the settings again, refuses to save when a field the user edited was also changed
 * on the server, and otherwise writes only the edited fields over the fresh copy. Password fields
 * forget a stored password when the server, port or user beside them changes, unless the window is
 * loading values.
 */
#include "client/helpdesk/admin/system_settings_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <type_traits>

#include "client/helpdesk/admin/page_title.h"
#include "client/shell/windows/busy_action.h"
#include "client/shell/windows/help_topics.h"
#include "client/shell/windows/navigated_pages.h"

namespace vex::client {
namespace {

using Settings = contract::TSystemSettings;

// The highest TCP port number, the top of both port ranges.
constexpr int kLastPort = 65535;

// A password field shows the server's placeholder; a click or a tab into it selects it whole, so
// that typing replaces it instead of extending it.
class SelectAllOnFocus : public QObject {
 public:
  using QObject::QObject;
  // Returns false so the focus event still reaches the line edit.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusIn) {
      // Installed only by Password, on a QLineEdit, which this cast relies on.
      auto* line = static_cast<QLineEdit*>(watched);
      // Posted with a zero timer so it runs after the line edit's own focus and click handling,
      // which would otherwise place the cursor and undo the selection; the line as context drops
      // the call if the line is destroyed first.
      QTimer::singleShot(0, line, [line] { line->selectAll(); });
    }
    return false;
  }
};

}  // namespace

// A stored password goes only to the server, port and user it was typed for: the server drops it
// when one of them changes, so the field shows it gone (empty, asking for it) as soon as one does.
// A password the user typed stays.
class KeptPassword : public QObject {
 public:
  // Parented to the password field, so it lives as long as the field; loading_ refers to the
  // window's flag, which Show sets while it fills the editors.
  KeptPassword(QLineEdit* password, const bool& loading) : QObject(password), password_(password), loading_(loading) {}

  void Watch(QLineEdit* server, QSpinBox* port, QLineEdit* user) {
    for (QLineEdit* line : {server, user}) connect(line, &QLineEdit::textChanged, this, &KeptPassword::Drop);
    connect(port, &QSpinBox::valueChanged, this, &KeptPassword::Drop);
  }
  // Dropped and not typed again.
  bool Dropped() const { return dropped_ && password_->text().isEmpty(); }
  QLineEdit* Field() const { return password_; }

 private:
  void Drop() {
    // Skipped while the window loads values, when the user typed this password (setText clears
    // isModified, so loaded text counts as not typed) and when the field is already empty;
    // dropped_ is never reset, so Dropped relies on the text being empty again.
    if (loading_ || password_->isModified() || password_->text().isEmpty()) return;
    password_->clear();
    password_->setPlaceholderText(Text("Admin", "Type the password for this server"));
    dropped_ = true;
  }

  QLineEdit* password_;
  const bool& loading_;
  bool dropped_ = false;
};

namespace {

// Stacks the title and parts top to bottom, with a closing stretch that keeps them at the top.
QWidget* Page(const char* name, QLabel* title, std::initializer_list<QWidget*> parts) {
  auto* page = new QWidget;
  page->setObjectName(name);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(title);
  for (QWidget* part : parts) layout->addWidget(part);
  layout->addStretch();
  return page;
}

// Lays widgets left to right, packed to the left by a trailing stretch.
QHBoxLayout* Row(std::initializer_list<QWidget*> widgets) {
  auto* row = new QHBoxLayout;
  for (QWidget* widget : widgets) row->addWidget(widget);
  row->addStretch();
  return row;
}

// A setting's value in its editor, and back.
void Put(QLineEdit* line, const std::string& value) {
  line->setText(QString::fromStdString(value));
  // setText leaves the cursor at the end; moving it to 0 shows the start of a long value.
  line->setCursorPosition(0);
}
// An absent optional value shows as an empty field.
void Put(QLineEdit* line, const std::optional<std::string>& value) { Put(line, value.value_or(std::string())); }
void Put(QPlainTextEdit* text, const std::string& value) { text->setPlainText(QString::fromStdString(value)); }
void Put(QSpinBox* spin, std::int32_t value) { spin->setValue(value); }
void Put(QCheckBox* flag, bool value) { flag->setChecked(value); }
// Taken reads an editor back in the type of its field; EachSetting's generic visitors pick the Put
// and Taken overload by editor type.
std::string Taken(const QLineEdit* line) { return line->text().toStdString(); }
std::string Taken(const QPlainTextEdit* text) { return text->toPlainText().toStdString(); }
std::int32_t Taken(const QSpinBox* spin) { return spin->value(); }
bool Taken(const QCheckBox* flag) { return flag->isChecked(); }

}  // namespace

// Builds the lines of the diagnosis box: five when the working folder is writable (header, blank,
// all-clear, blank, footer), seven otherwise, the two advice sentences joined by a space into one
// line.
QStringList DiagnosisReport(bool working_folder_writable) {
  QStringList lines{Text("Admin", "Running VEX Server diagnostics"), QString()};
  if (working_folder_writable) {
    lines << Text("Admin", "The diagnostics did not find any problem with the configuration of your VEX Server.");
  } else {
    lines << Text("Admin", "Error: Unable to access the VEX Server working directory.") << QString()
          << Text("Admin",
                  "VEX Server discovered one or more problems during the diagnostic test which will prevent "
                  "your VEX Server from functioning correctly.") +
                 ' ' +
                 Text("Admin",
                      "It is recommended that you correct these issues, or contact your VEX Server support "
                      "desk if you require assistance.");
  }
  lines << QString() << Text("Admin", "Server diagnostics complete");
  return lines;
}

// Brings forward a visible window, the last one found if there are several, and otherwise makes
// one.
SystemSettingsWindow* SystemSettingsWindow::ShowSettings(Desk& desk, Qt::WindowModality modality) {
  SystemSettingsWindow* window = nullptr;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* open = qobject_cast<SystemSettingsWindow*>(widget); open != nullptr && open->isVisible()) window = open;
  }
  const bool made = window == nullptr;
  if (made) window = new SystemSettingsWindow(desk);
  // A new window that loaded nothing would send empty settings on OK.
  if (!window->Reload() && made) {
    delete window;
    return nullptr;
  }
  // Reached also when an existing window failed to reload, which then shows the values it had; a
  // successful Reload has replaced any unsaved edits with the server's values.
  window->pages_->ShowPage(0);
  if (window->windowModality() != modality) {
    window->hide();  // modality changes while hidden
    window->setWindowModality(modality);
  }
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}

SystemSettingsWindow::SystemSettingsWindow(Desk& desk)
    : desk_(desk),
      prompts_(this, statusBar()),
      pages_(new NavigatedPages),
      tag_message_{new QPlainTextEdit, &Settings::CallTrackingTagMessage,
                   QT_TRANSLATE_NOOP("Admin", "Call tracking tag message")},
      diagnosis_(new QPlainTextEdit),
      ok_(new QPushButton),
      cancel_(new QPushButton),
      help_(new QPushButton) {
  setObjectName("frmSettings");
  // Closing, by Cancel or by a saved OK, deletes the window, so ShowSettings makes a fresh one
  // next time.
  setAttribute(Qt::WA_DeleteOnClose);
  statusBar()->setObjectName("statBar");
  ok_->setObjectName("btnOK");
  cancel_->setObjectName("btnCancel");
  help_->setObjectName("btnHelp");
  // Bindings are collected as the pages are built, in the order Retranslate and PopPasswordGiven
  // index them: Outgoing 0, Personality 1, Helpcalls 2, Misc 3.
  pages_->AddPage(OutgoingPage());
  pages_->AddPage(PersonalityPage());
  pages_->AddPage(HelpcallPage());
  pages_->AddPage(MiscPage());
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(help_);
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  auto* central = new QWidget;
  auto* layout = new QVBoxLayout(central);
  layout->addWidget(pages_, 1);
  layout->addLayout(buttons);
  setCentralWidget(central);
  ok_->setDefault(true);
  resize(720, 540);
  // Retranslate runs after the pages exist, since it captions them by index.
  Retranslate();
  connect(ok_, &QPushButton::clicked, this, &SystemSettingsWindow::Ok);
  connect(cancel_, &QPushButton::clicked, this, &QWidget::close);
  connect(help_, &QPushButton::clicked, this, [this] { ShowHelpTopic(desk_.access, "SystemSettings"); });
}

// Binds a line edit to a text field of the settings; plain std::string fields go to texts_, any
// other text type to appended_texts_. The caption is kept untranslated and translated only when
// Save names a conflicting field.
template <typename Text, typename Of>
QLineEdit* SystemSettingsWindow::Line(QFormLayout& form, const char* editor, Text Of::*field, const char* caption,
                                      const char* hint) {
  auto* line = new QLineEdit;
  line->setObjectName(editor);
  if (hint != nullptr) captions_.Hint(line, hint);
  form.addRow(captions_.Text(new QLabel, caption), line);
  if constexpr (std::is_same_v<Text, std::string>)
    texts_.push_back({line, field, caption});
  else
    appended_texts_.push_back({line, field, caption});
  return line;
}

// A Line shown as dots that selects its whole text on focus; both helper objects are parented to
// the field, and the caller decides whether to Watch.
template <typename Text>
KeptPassword* SystemSettingsWindow::Password(QFormLayout& form, const char* editor, Text Settings::*field,
                                             const char* caption) {
  QLineEdit* line = Line(form, editor, field, caption);
  line->setEchoMode(QLineEdit::Password);
  line->installEventFilter(new SelectAllOnFocus(line));
  return new KeptPassword(line, loading_);
}

// Unlike Line, adds no row: callers place the spin box and its label themselves, and the caption
// only names the setting in conflict messages.
QSpinBox* SystemSettingsWindow::Number(const char* editor, std::int32_t Settings::*field, int minimum, int maximum,
                                       const char* caption) {
  auto* spin = new QSpinBox;
  spin->setObjectName(editor);
  spin->setRange(minimum, maximum);
  spin->setMaximumWidth(90);
  numbers_.push_back({spin, field, caption});
  return spin;
}

// A check box carries its caption as its own text, so it needs no label.
QCheckBox* SystemSettingsWindow::Flag(const char* editor, bool Settings::*field, const char* caption) {
  auto* flag = captions_.Text(new QCheckBox, caption);
  flag->setObjectName(editor);
  flags_.push_back({flag, field, caption});
  return flag;
}

// The visiting order, texts, other texts, numbers, flags and last the call tracking tag message,
// is the order Save lists conflicting captions in.
template <typename Visit>
void SystemSettingsWindow::EachSetting(Visit visit) const {
  for (const auto& bound : texts_) visit(bound);
  for (const auto& bound : appended_texts_) visit(bound);
  for (const auto& bound : numbers_) visit(bound);
  for (const auto& bound : flags_) visit(bound);
  visit(tag_message_);
}

QWidget* SystemSettingsWindow::OutgoingPage() {
  auto* server = new QWidget;
  auto* form = new QFormLayout(server);
  form->setContentsMargins(0, 0, 0, 0);
  QLineEdit* host =
      Line(*form, "txtSMTPServer", &Settings::SMTPServer, QT_TRANSLATE_NOOP("Admin", "SMTP Server"),
           QT_TRANSLATE_NOOP("Admin", "The name or address of your mail server, for example mail.example.com"));
  const char* smtp_port = QT_TRANSLATE_NOOP("Admin", "SMTP Port");
  QSpinBox* port = Number("txtSMTPPort", &Settings::SMTPPort, 1, kLastPort, smtp_port);
  form->addRow(captions_.Text(new QLabel, smtp_port), port);
  QLineEdit* user = Line(*form, "txtSMTPUsername", &Settings::SMTPUsername, QT_TRANSLATE_NOOP("Admin", "SMTP Username"),
                         QT_TRANSLATE_NOOP("Admin", "Leave empty when your mail server needs no login"));
  // The SMTP password is watched like the POP one but not kept, so OK does not check it.
  Password(*form, "txtSMTPPassword", &Settings::SMTPPassword, QT_TRANSLATE_NOOP("Admin", "SMTP Password"))
      ->Watch(host, port, user);
  form->addRow(Flag("chkWrapText", &Settings::WrapText, QT_TRANSLATE_NOOP("Admin", "Wrap Text")));
  const char* line_length = QT_TRANSLATE_NOOP("Admin", "Line Length");
  form->addRow(captions_.Text(new QLabel, line_length),
               Number("txtLineLength", &Settings::LineLength, 1, 998, line_length));

  auto* alerts = captions_.Text(new QGroupBox, QT_TRANSLATE_NOOP("Admin", "Alert Notification"));
  auto* alert_form = new QFormLayout(alerts);
  Line(*alert_form, "txtAlertAddress", &Settings::AlertsAddress, QT_TRANSLATE_NOOP("Admin", "Deliver To"),
       QT_TRANSLATE_NOOP("Admin", "The address alerts are mailed to, for example it-team@example.com"));
  Line(*alert_form, "txtAlertsReturnTo", &Settings::AlertsReturnTo, QT_TRANSLATE_NOOP("Admin", "From Address"),
       QT_TRANSLATE_NOOP("Admin", "The sender address of alert mails, for example alerts@example.com"));
  Line(*alert_form, "txtAlertsFromName", &Settings::AlertsFromName, QT_TRANSLATE_NOOP("Admin", "From Name"));
  return Page("tabOutgoing", captions_.Text(NewPageTitle(), QT_TRANSLATE_NOOP("Admin", "Outgoing Email")),
              {server, alerts});
}

QWidget* SystemSettingsWindow::PersonalityPage() {
  auto* fields = new QWidget;
  auto* form = new QFormLayout(fields);
  form->setContentsMargins(0, 0, 0, 0);
  Line(*form, "txtSMTPSenderName", &Settings::SMTPSenderName, QT_TRANSLATE_NOOP("Admin", "Sender Name"),
       QT_TRANSLATE_NOOP("Admin", "The name the help desk's mails are sent under, for example IT Help Desk"));
  Line(*form, "txtSMTPOrganization", &Settings::SMTPOrganization, QT_TRANSLATE_NOOP("Admin", "Organization"));
  Line(*form, "txtSMTPSenderAddress", &Settings::SMTPSenderAddress, QT_TRANSLATE_NOOP("Admin", "Sender Address"),
       QT_TRANSLATE_NOOP("Admin", "The help desk's own address, for example helpdesk@example.com"));
  QLineEdit* server =
      Line(*form, "txtPOPServer", &Settings::POPServer, QT_TRANSLATE_NOOP("Admin", "POP Server"),
           QT_TRANSLATE_NOOP("Admin", "The server of the help desk's mailbox, for example pop.example.com"));
  const char* pop_port = QT_TRANSLATE_NOOP("Admin", "POP Port");
  QSpinBox* port = Number("txtPopPort", &Settings::POPPort, 1, kLastPort, pop_port);
  form->addRow(captions_.Text(new QLabel, pop_port), port);
  QLineEdit* user = Line(*form, "txtPOPUserName", &Settings::POPUserName, QT_TRANSLATE_NOOP("Admin", "POP Username"));
  // Kept in a member because PopPasswordGiven checks it on OK.
  pop_password_ = Password(*form, "txtPOPPassword", &Settings::POPPassword, QT_TRANSLATE_NOOP("Admin", "POP Password"));
  pop_password_->Watch(server, port, user);
  // These captions also name the minute and day counts in conflict messages: a conflicting
  // CheckMailMinutes is reported as Check mail automatically.
  const char* check_mail = QT_TRANSLATE_NOOP("Admin", "Check mail automatically");
  const char* delete_mail = QT_TRANSLATE_NOOP("Admin", "Delete mail from server");
  check_mail_ = Flag("chkCheckMail", &Settings::CheckMail, check_mail);
  form->addRow(Row({check_mail_, captions_.Text(new QLabel, QT_TRANSLATE_NOOP("Admin", "every")),
                    Number("txtCheckMailMinutes", &Settings::CheckMailMinutes, 1, 1440, check_mail),
                    captions_.Text(new QLabel, QT_TRANSLATE_NOOP("Admin", "minutes"))}));
  form->addRow(Row({Flag("chkDeleteMail", &Settings::DeleteMail, delete_mail),
                    captions_.Text(new QLabel, QT_TRANSLATE_NOOP("Admin", "after")),
                    Number("txtDeleteMailMinutes", &Settings::DeleteMailMinutes, 1, 3650, delete_mail),
                    captions_.Text(new QLabel, QT_TRANSLATE_NOOP("Admin", "days"))}));
  return Page("tabPersonality", captions_.Text(NewPageTitle(), QT_TRANSLATE_NOOP("Admin", "Helpdesk Personality")),
              {fields});
}

QWidget* SystemSettingsWindow::HelpcallPage() {
  auto* fields = new QWidget;
  auto* form = new QFormLayout(fields);
  form->setContentsMargins(0, 0, 0, 0);
  Line(*form, "txtCallTrackingTag", &Settings::CallTrackingTag, QT_TRANSLATE_NOOP("Admin", "Call tracking tag name"));
  tag_message_.editor->setObjectName("txtCallTrackingTagMessage");
  // Tab moves focus out of the message instead of typing a tab character.
  tag_message_.editor->setTabChangesFocus(true);
  form->addRow(captions_.Text(new QLabel, tag_message_.caption), tag_message_.editor);
  return Page("tabHelpcalls", captions_.Text(NewPageTitle(), QT_TRANSLATE_NOOP("Admin", "Helpcall Handling")),
              {fields});
}

QWidget* SystemSettingsWindow::MiscPage() {
  auto* fields = new QWidget;
  auto* form = new QFormLayout(fields);
  form->setContentsMargins(0, 0, 0, 0);
  Line(*form, "txtDefaultCurrency", &Settings::DefaultCurrency, QT_TRANSLATE_NOOP("Admin", "Default Currency"),
       QT_TRANSLATE_NOOP("Admin", "For example EUR or USD"));
  Line(*form, "txtCurrencySymbol", &Settings::CurrencySymbol, QT_TRANSLATE_NOOP("Admin", "Currency Symbol"));
  auto* users = captions_.Text(new QGroupBox, QT_TRANSLATE_NOOP("Admin", "New Users"));
  auto* users_form = new QFormLayout(users);
  // Built as a Password but never watched, so no change of server, port or user drops it.
  QLineEdit* initial = Password(*users_form, "txtInitialPassword", &Settings::InitialPassword,
                                QT_TRANSLATE_NOOP("Admin", "Initial Password"))
                           ->Field();
  captions_.Hint(initial, QT_TRANSLATE_NOOP("Admin",
                                            "The password of a user created without Automatic password, and the "
                                            "one Reset Password gives; he changes it in his profile"));
  // An empty one is none: a user made without a mailed password then has no password at all.
  auto* none = captions_.Text(new QLabel, QT_TRANSLATE_NOOP("Admin",
                                                           "Left empty, there is no initial password: a user created "
                                                           "without Automatic password cannot log on until one is "
                                                           "given here and his password is reset."));
  none->setObjectName("lblNoInitialPassword");
  none->setWordWrap(true);
  users_form->addRow(none);
  auto* diagnostics = captions_.Text(new QGroupBox, QT_TRANSLATE_NOOP("Admin", "Diagnostics"));
  auto* run = captions_.Text(new QPushButton, QT_TRANSLATE_NOOP("Admin", "Run Diagnostics"));
  run->setObjectName("btnDiag");
  diagnosis_->setObjectName("txtDiag");
  diagnosis_->setReadOnly(true);
  diagnosis_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  auto* box = new QVBoxLayout(diagnostics);
  box->addLayout(Row({run}));
  box->addWidget(diagnosis_);
  connect(run, &QPushButton::clicked, this, &SystemSettingsWindow::RunDiagnostics);
  return Page("tabMisc", captions_.Text(NewPageTitle(), QT_TRANSLATE_NOOP("Admin", "Misc")),
              {fields, users, diagnostics});
}

bool SystemSettingsWindow::Reload() {
  // On failure loaded_ keeps its previous value and the editors are untouched; on success every
  // editor shows the server's value.
  return RunShowingErrors(prompts_, [this] {
    std::unique_ptr<Settings> loaded;
    if (!desk_.check(desk_.access.Service().GetSystemSettings(desk_.access.Token(), loaded)) || !loaded) return false;
    loaded_ = std::move(loaded);
    Show(*loaded_, false);
    return true;
  });
}

void SystemSettingsWindow::Show(const Settings& values, bool keep_edits) {
  // Raised for the whole fill and restored on return, so the KeptPassword watchers ignore the
  // changes made here.
  const QScopedValueRollback<bool> loading(loading_, true);
  EachSetting([&](const auto& bound) {
    // With keep_edits an editor is overwritten only while it still equals the old loaded_ value,
    // so callers must call this before replacing loaded_. For example, loaded port 25, typed 587,
    // server now 465: 587 stays, while an untouched field shows the server's value.
    if (!keep_edits || Taken(bound.editor) == (*loaded_).*bound.field) Put(bound.editor, values.*bound.field);
  });
}

// A fresh settings object holding every bound editor's value; fields without an editor keep their
// defaults.
std::unique_ptr<Settings> SystemSettingsWindow::Shown() const {
  auto shown = std::make_unique<Settings>();
  EachSetting([&](const auto& bound) { (*shown).*bound.field = Taken(bound.editor); });
  return shown;
}

bool SystemSettingsWindow::Save() {
  std::unique_ptr<Settings> current;
  // Fetched again so the save is compared against what the server holds now, not only against what
  // was loaded.
  if (!desk_.check(desk_.access.Service().GetSystemSettings(desk_.access.Token(), current)) || !current) return false;
  QStringList changed_meanwhile;
  EachSetting([&](const auto& bound) {
    const auto& loaded = (*loaded_).*bound.field;
    // A conflict needs both an edit here and a change on the server since loading; either alone is
    // not one.
    if (Taken(bound.editor) != loaded && (*current).*bound.field != loaded) {
      changed_meanwhile << Text("Admin", bound.caption);
    }
  });
  if (!changed_meanwhile.isEmpty()) {
    // Untouched fields take the server's values, then those become loaded_, so a second OK finds
    // no conflict for the fields the user still holds.
    Show(*current, true);
    loaded_ = std::move(current);
    prompts_.ShowMessage(tr("Another administrator changed these settings since you opened this window: %1. Nothing "
                            "was saved. The window shows your values for them and the others as they are now: press "
                            "OK again to save yours.")
                             .arg(changed_meanwhile.join(", ")));
    return false;
  }
  // Only edited fields are written over the fresh copy, so the other settings, including ones
  // without an editor here, go back as the server holds them.
  EachSetting([&](const auto& bound) {
    if (Taken(bound.editor) != (*loaded_).*bound.field) (*current).*bound.field = Taken(bound.editor);
  });
  if (!desk_.check(desk_.access.Service().SetSystemSettings(desk_.access.Token(), current.get()))) return false;
  desk_.services.ForgetSystemInfo();  // the currency symbol may have changed
  return true;
}

// Mail checked without the POP password the server dropped would fail at every check: the window
// asks for the password first.
bool SystemSettingsWindow::PopPasswordGiven() {
  // Nothing to ask when mail is not checked automatically, or the POP password was not dropped or
  // was typed again.
  if (!check_mail_->isChecked() || !pop_password_->Dropped()) return true;
  // Page 1 holds the POP fields.
  pages_->ShowPage(1);
  prompts_.ShowMessage(
      tr("The POP password is kept only for the server, port and user it was typed for. Type the "
         "password for this mailbox, or turn off checking mail automatically."));
  pop_password_->Field()->setFocus();
  return false;
}

void SystemSettingsWindow::Ok() {
  if (!PopPasswordGiven()) return;
  // saved is true only when Save returned true inside RunShowingErrors; a conflict or a refused
  // check leaves the window open.
  const bool saved = RunShowingErrors(prompts_, [&] {
    prompts_.SetStatus(tr("Saving system settings"));
    const bool accepted = Save();
    prompts_.SetStatus({});
    return accepted;
  });
  // Cleared again in case the call ended before its own clearing.
  prompts_.SetStatus({});
  if (saved) close();
}

void SystemSettingsWindow::RunDiagnostics() {
  const QString running = Text("Admin", "Running VEX Server diagnostics");
  // The header line stays alone in the box when no diagnosis arrives.
  diagnosis_->setPlainText(running + '\n');
  std::unique_ptr<contract::TVexDiagnosis> diagnosis;
  RunShowingErrors(prompts_, [&] {
    prompts_.SetStatus(running);
    diagnosis = desk_.access.Service().Diagnose();
    prompts_.SetStatus({});
    return true;
  });
  prompts_.SetStatus({});
  if (!diagnosis) return;
  // Only the working-directory flag of the diagnosis decides the report.
  diagnosis_->setPlainText(DiagnosisReport(diagnosis->WorkingDirectory).join('\n'));
}

void SystemSettingsWindow::changeEvent(QEvent* event) {
  // A language change retranslates the window before the base class sees the event.
  if (event->type() == QEvent::LanguageChange) Retranslate();
  QMainWindow::changeEvent(event);
}

void SystemSettingsWindow::Retranslate() {
  setWindowTitle(tr("System Settings"));
  captions_.Retranslate();
  // Indexes follow the order the constructor added the pages.
  pages_->SetCaption(0, tr("Outgoing Email"));
  pages_->SetCaption(1, tr("Helpdesk"));
  pages_->SetCaption(2, tr("Helpcalls"));
  pages_->SetCaption(3, tr("Miscellaneous"));
  ok_->setText(tr("OK"));
  cancel_->setText(tr("Cancel"));
  help_->setText(tr("Help"));
}

}  // namespace vex::client
