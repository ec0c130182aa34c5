// The window in which a technician writes a help-desk mail: a new message, a reply, forward or
// resend of a shown one, or a stored draft opened again. To, CC and BCC (each with the address
// picker), subject, priority, a rich-text body with its formatting toolbar, attachments kept as
// local files with the names they are sent under, and, for a message of a help call, what the
// send does to the call. Everything goes to the server in one SendMessage call.
#pragma once

#include <QMainWindow>
#include <functional>
#include <optional>

#include "client/helpdesk/mail/composed_message.h"
#include "client/shell/lists/desk.h"
#include "client/shell/windows/dialog_prompts.h"

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTextCharFormat;
class QTextEdit;
class QToolButton;

namespace vex::client {

class EditListBox;

// What an answer or a draft starts with.
struct MessageSeed {
  QString call_number;  // empty when the message belongs to no help call
  int priority = 2;
  QString to;
  QString cc;
  QString bcc;
  QString subject;
  QString quote_header;  // the answered message's header lines; empty for a draft
  std::optional<std::int32_t> old_message;
  contract::TMessageAction action = contract::TMessageAction::MESSAGE_ACTION_QUEUE;
  bool plain_text = false;  // the body below is text, and the answer goes as text
  QString body;             // the answered message or the draft, HTML unless plain_text
  std::vector<std::string> attachments;  // the stored files it carries: a forward's, a resend's, a draft's
};

class ComposerWindow : public QMainWindow {
  Q_OBJECT

 public:
  // A new message, to the address given, for the help call given (either may be empty).
  static ComposerWindow* NewMessage(Desk& desk, const QString& call_number, const QString& to);
  // A reply, forward or resend: the answer's subject prefix, the quoted message under the
  // signature.
  static ComposerWindow* ComposeResponse(Desk& desk, const MessageSeed& seed);
  // A stored draft, to be sent or saved again; the draft goes when its successor is stored.
  static ComposerWindow* EditDraft(Desk& desk, const MessageSeed& seed);

  // Sends with the option (Send: "Case Closed" decides; the drop-down's three commands give theirs);
  // true when the server took the message, and the window closes.
  bool Send(std::optional<contract::TSendOption> option = std::nullopt);
  // Saves into the drafts folder; true when stored, and the window closes.
  bool SaveDraft();

  // A local file attached under its own name.
  void Attach(const QString& path);
  // A file the server holds, attached under the name it is shown under.
  void AttachStored(const std::string& stored_name);
  // The attachments as they are sent.
  std::vector<ComposedAttachment> Attachments() const;
  // The message as it would go now.
  ComposedMessage Message(contract::TSendOption option, bool draft) const;

  QTextEdit* Body() const { return body_; }
  bool PlainText() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ComposerWindow(Desk& desk, QString call_number);

  void BuildActions();
  void BuildFormatBar();
  QWidget* BuildFields();
  void Retranslate();
  void ShowTitle();
  bool SendOrSave(bool send, contract::TSendOption option);
  void PickAddresses(QLineEdit* field);
  void StartBody(const MessageSeed& seed, bool with_header);
  void SetPlainText(bool plain);
  void ShowFormat();
  void ApplyFormat(const std::function<void(QTextCharFormat&)>& change);
  void LinkTypedAddress();
  void AttachChosen();
  void ViewAttachment();
  void RemoveAttachment();
  void Print(bool preview);
  QString BodyHtml() const;
  void ShowQueueNote();

  Desk& desk_;
  DialogPrompts prompts_;
  QString call_number_;
  QString quotation_;  // the answered message as HTML, for "Write Article"
  std::optional<std::int32_t> old_message_;
  contract::TMessageAction action_ = contract::TMessageAction::MESSAGE_ACTION_QUEUE;
  bool plain_seed_ = false;
  bool sent_ = false;
  bool showing_format_ = false;
  // Minutes between the server's own mail checks, 0 when it makes none; empty when this user may
  // not read the server's settings.
  std::optional<int> mail_check_minutes_;

  QLineEdit* to_;
  QLineEdit* cc_;
  QLineEdit* bcc_;
  QLineEdit* subject_;
  EditListBox* priority_;
  QGroupBox* helpcall_;
  QLabel* call_label_;
  QCheckBox* case_closed_;
  QCheckBox* write_article_;
  QCheckBox* plain_box_;
  QFormLayout* form_ = nullptr;
  QTextEdit* body_;
  QListWidget* attachments_;
  QFontComboBox* font_;
  QComboBox* size_;
  QLabel* queue_note_;
  std::vector<std::pair<QWidget*, const char*>> captions_;
  std::vector<std::pair<QAction*, const char*>> actions_;
};

}  // namespace vex::client
