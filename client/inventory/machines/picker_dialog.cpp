/*
 * Builds the shared frame of the inventory's small modal dialogs: a title caption, OK, Cancel and
 * Help buttons, and an accept path that first asks the subclass's Acceptable. A subclass adds its
 * rows to layout_ and then calls Finish, which places its content and then the buttons last. Two
 * caption sets are kept: captions_ in the subclass's translation context and frame_captions_ fixed
 * to the "Machines" context. Both sets are retranslated when the language changes.
 */
#include "client/inventory/machines/picker_dialog.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "client/shell/windows/busy_action.h"
#include "client/shell/windows/help_topics.h"

namespace vex::client {

PickerDialog::PickerDialog(const char* name, const char* caption, const char* help_topic, Desk& desk,
                           const char* context)
    : desk_(desk),
      prompts_(this, nullptr),
      captions_(context),
      buttons_(new QDialogButtonBox),
      layout_(new QVBoxLayout(this)) {
  setObjectName(name);
  // The title is set through a caption callback, so it follows later language changes rather than
  // being set once.
  captions_.Add([this](const QString& text) { setWindowTitle(text); }, caption);
  QPushButton* ok = buttons_->addButton(QDialogButtonBox::Ok);
  ok->setObjectName("btnOK");
  ok->setDefault(true);  // Enter anywhere presses OK
  buttons_->addButton(QDialogButtonBox::Cancel)->setObjectName("btnCancel");
  QPushButton* help = buttons_->addButton(QDialogButtonBox::Help);
  help->setObjectName("btnHelp");
  // The button texts live in frame_captions_, so they stay in the "Machines" context whatever
  // context the subclass's captions use.
  frame_captions_.Add([ok](const QString& text) { ok->setText(text); }, QT_TRANSLATE_NOOP("Machines", "OK"));
  frame_captions_.Add([this](const QString& text) { buttons_->button(QDialogButtonBox::Cancel)->setText(text); },
                      QT_TRANSLATE_NOOP("Machines", "Cancel"));
  frame_captions_.Add([help](const QString& text) { help->setText(text); }, QT_TRANSLATE_NOOP("Machines", "Help"));
  // OK does not close the dialog by itself; accept() runs only when Acceptable returns true, and
  // otherwise the dialog stays open.
  connect(buttons_, &QDialogButtonBox::accepted, this, [this] {
    if (Acceptable()) accept();
  });
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // The help_topic pointer is captured as it is, so the text it points to must live as long as the
  // dialog.
  connect(buttons_, &QDialogButtonBox::helpRequested, this,
          [this, help_topic] { ShowHelpTopic(desk_.access, help_topic); });
}

void PickerDialog::Finish(QWidget* content) {
  // Finish must come after the subclass's own rows, so the buttons end up below everything else.
  layout_->addWidget(content);
  layout_->addWidget(buttons_);
}

void PickerDialog::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    captions_.Retranslate();
    frame_captions_.Retranslate();
  }
  QDialog::changeEvent(event);
}

void PickerDialog::EnsureLoaded(const char* list, const char* status) {
  // Require loads the desk's list under the busy status text. A failed load raises out of
  // EnsureLoaded, before the caller reaches exec().
  WithBusyStatus(desk_.prompts, captions_.Tr(status), [&] { desk_.lists.List(list).Require(); });
}

}  // namespace vex::client
