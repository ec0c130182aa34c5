/*
 * Builds one of two modal dialogs around a single plain-text editor, chosen by Kind when it is
 * made. The source kind puts the editor in a titled group without line wrap and opens larger; the
 * insert kind places the editor bare. The caller fills it with SetText before running it and reads
 * Text after accept. Captions come from Retranslate, which runs once here and again on every
 * language change, and the editor takes the focus each time the dialog is shown.
 */
#include "client/helpdesk/htmleditor/html_text_dialog.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vex::client {

HtmlTextDialog::HtmlTextDialog(Kind kind, QWidget* parent)
    : QDialog(parent),
      kind_(kind),
      text_(new QPlainTextEdit),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel)) {
  // Each kind gets its own object names, so the source editor and the insert editor can be found
  // by name.
  setObjectName(kind == Kind::kSource ? "frmHTMLSource" : "frmHTMLInsertHTML");
  text_->setObjectName(kind == Kind::kSource ? "txtSource" : "txtHTML");
  text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  auto* layout = new QVBoxLayout(this);
  if (kind == Kind::kSource) {
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    group_ = new QGroupBox;
    (new QVBoxLayout(group_))->addWidget(text_);
    layout->addWidget(group_);
    resize(720, 520);
  } else {
    layout->addWidget(text_);
    resize(480, 300);
  }
  layout->addWidget(buttons_);
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  Retranslate();
}

QString HtmlTextDialog::Text() const { return text_->toPlainText(); }
void HtmlTextDialog::SetText(const QString& text) { text_->setPlainText(text); }

void HtmlTextDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  text_->setFocus();
}

void HtmlTextDialog::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) Retranslate();
  QDialog::changeEvent(event);
}

void HtmlTextDialog::Retranslate() {
  const bool source = kind_ == Kind::kSource;
  setWindowTitle(source ? tr("HTML Source") : tr("Insert Raw HTML"));
  // Only the source kind creates group_, so the insert kind has no group title to set.
  if (group_ != nullptr) group_->setTitle(tr("HTML Source"));
  // Only the source kind's buttons carry & access keys.
  buttons_->button(QDialogButtonBox::Ok)->setText(source ? tr("&OK") : tr("OK"));
  buttons_->button(QDialogButtonBox::Cancel)->setText(source ? tr("&Cancel") : tr("Cancel"));
}

}  // namespace vex::client
