/*
 * Builds the link dialog, a group holding an address box and an editable target list above OK and
 * Cancel, and runs it modally from Ask. Ask fills both boxes, runs exec and writes both values
 * back only on OK. Retranslate sets every visible text, once at construction and again on each
 * language change.
 */
#include "client/helpdesk/htmleditor/html_link_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vex::client {

HtmlLinkDialog::HtmlLinkDialog(QWidget* parent)
    : QDialog(parent),
      group_(new QGroupBox),
      url_caption_(new QLabel),
      url_(new QLineEdit),
      target_caption_(new QLabel),
      target_(new QComboBox),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel)) {
  setObjectName("frmHTMLLink");
  url_->setObjectName("txtURL");
  url_->setMinimumWidth(320);
  target_->setObjectName("cboTarget");
  target_->setEditable(true);
  // The list only offers the four standard target names; because it is editable, any typed target
  // is accepted too.
  target_->addItems({"_blank", "_parent", "_self", "_top"});
  auto* form = new QFormLayout(group_);
  form->addRow(url_caption_, url_);
  form->addRow(target_caption_, target_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group_);
  layout->addWidget(buttons_);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  Retranslate();
}

bool HtmlLinkDialog::Ask(LinkAddress& link) {
  url_->setText(link.url.trimmed().isEmpty() ? QStringLiteral("http://") : link.url);
  target_->setEditText(link.target.trimmed().isEmpty() ? QStringLiteral("_top") : link.target);
  url_->setFocus();
  // Cancel, Escape or closing the window returns false and leaves the link untouched.
  if (exec() != QDialog::Accepted) return false;
  // currentText of the editable list is whatever was typed or picked.
  link = {url_->text(), target_->currentText()};
  return true;
}

void HtmlLinkDialog::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) Retranslate();
  QDialog::changeEvent(event);
}

void HtmlLinkDialog::Retranslate() {
  setWindowTitle(tr("Link"));
  group_->setTitle(tr("Link information"));
  url_caption_->setText(tr("URL"));
  target_caption_->setText(tr("Target"));
  buttons_->button(QDialogButtonBox::Ok)->setText(tr("&OK"));
  buttons_->button(QDialogButtonBox::Cancel)->setText(tr("&Cancel"));
}

}  // namespace vex::client
