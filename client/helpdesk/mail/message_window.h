// The record window of one stored mail of the help desk: its addresses as the folder's direction
// shows them, its body (HTML in a view that loads nothing from outside, or its source text), its
// attachments, and the help call it belongs to. Nothing is edited here: the technician replies,
// forwards or resends in the composer, downloads or opens attachments, moves the message to
// another open call, closes the call, prints or deletes the message. A stored draft opens in the
// composer instead.
#pragma once

#include <optional>

#include "client/helpdesk/common/lookup_box.h"
#include "client/helpdesk/common/safe_html_view.h"
#include "client/helpdesk/mail/composer_window.h"
#include "client/shell/lists/desk.h"
#include "client/shell/windows/record_window.h"

class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace vex::client {

class MessageWindow : public RecordWindow {
  Q_OBJECT

 public:
  // None when the message is a draft (it opened in the composer) or was refused.
  static MessageWindow* Open(Desk& desk, std::int32_t id);

  bool ShowsHtml() const { return html_view_; }
  void ShowSource();
  void ShowHtml();
  // Each opens the composer with the answer and closes this window.
  void Answer(contract::TMessageAction action);
  void CloseCall();
  // The help call box's choice: asks, moves the message on the server, or puts the box back.
  void ReassignCall(std::optional<std::int32_t> call);
  std::optional<std::int32_t> CallNumber() const { return call_number_; }

  // The stored file names of the attachments, in the list's order, and of the selected ones.
  std::vector<std::string> AttachmentFiles(bool selected_only) const;
  // The message's files as the server holds them, in their order.
  std::vector<std::string> StoredFiles() const;
  void OpenAttachment();
  void SaveAttachments();

  // The seed of an answer or of the draft.
  MessageSeed Seed(contract::TMessageAction action) const;

 protected:
  QString Caption() const override;
  data::Fields NewItemFields() const override;
  bool CanShow() override;
  void ShowItem() override;
  QString ItemReport() const override;
  QString HelpTopic() const override { return "MessageDetails"; }
  void Retranslate() override;

 private:
  explicit MessageWindow(Desk& desk);

  QString Field(const char* field) const;
  bool IsSent() const;
  void ShowDirection();
  void ShowAttachments();
  void ShowBody();
  void DeleteMessage();
  QWidget* BuildHeader();
  QWidget* BuildOptions();
  QWidget* BuildAttachments();
  QWidget* BuildHelpcall();

  Desk& desk_;
  QString body_;  // cleaned, as the views show it
  bool html_body_ = false;
  bool html_view_ = false;
  std::optional<std::int32_t> call_number_;

  QFormLayout* header_;
  QLineEdit* from_;
  QLineEdit* to_;
  QLineEdit* cc_;
  QLineEdit* bcc_;
  QLineEdit* subject_;
  QLineEdit* priority_;
  QLineEdit* sent_;
  QGroupBox* options_;
  QRadioButton* view_source_;
  QRadioButton* view_html_;
  SafeHtmlView* body_view_;
  QWidget* attachment_row_;
  QLabel* attachment_caption_;
  QListWidget* attachments_;
  QGroupBox* helpcall_;
  QLabel* call_caption_;
  LookupBox* call_box_;
  QPushButton* view_call_;
  QAction* reply_;
  QAction* forward_;
  QAction* resend_;
  QAction* case_closed_;
  std::vector<std::pair<QLabel*, const char*>> captions_;
};

}  // namespace vex::client
