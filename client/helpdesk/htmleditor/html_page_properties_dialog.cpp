/*
 * Builds the page properties dialog: a title box, then a group of four colour choices for text,
 * link, visited link and active link, then OK and Cancel. SetPage fills the widgets and Page reads
 * them back, and the dialog holds no other copy of the values, so Page returns whatever the user
 * left in the widgets. Retranslate sets all captions, including the colour buttons' texts, at
 * construction and again on each language change.
 */
#include "client/helpdesk/htmleditor/html_page_properties_dialog.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "client/helpdesk/htmleditor/color_choice.h"

namespace vex::client {

HtmlPagePropertiesDialog::HtmlPagePropertiesDialog(QWidget* parent)
    : QDialog(parent),
      title_caption_(new QLabel),
      title_(new QLineEdit),
      colors_group_(new QGroupBox),
      text_(new ColorChoice("clrText")),
      link_(new ColorChoice("clrLink")),
      visited_link_(new ColorChoice("clrVisitedLink")),
      active_link_(new ColorChoice("clrActiveLink")),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel)) {
  setObjectName("frmHTMLPageProperties");
  title_->setObjectName("txtTitle");
  title_->setMinimumWidth(280);
  auto* colors = new QVBoxLayout(colors_group_);
  // All four colour buttons get the same minimum width so that they line up in one column.
  for (ColorChoice* choice : {text_, link_, visited_link_, active_link_}) {
    choice->Button()->setMinimumWidth(110);
    colors->addWidget(choice);
  }
  auto* form = new QFormLayout;
  form->addRow(title_caption_, title_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(colors_group_);
  layout->addWidget(buttons_);
  // The dialog takes the size of its layout and cannot be resized by the user.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  Retranslate();
}

PageProperties HtmlPagePropertiesDialog::Page() const {
  // The values follow PageProperties' member order, title first and then the text, link, visited
  // link and active link colours. Aggregate initialisation binds them by position, so if those
  // members were reordered, the colours would be swapped without any compile error.
  return {title_->text(), text_->Color(), link_->Color(), visited_link_->Color(), active_link_->Color()};
}

void HtmlPagePropertiesDialog::SetPage(const PageProperties& page) {
  title_->setText(page.title);
  text_->SetColor(page.text);
  link_->SetColor(page.link);
  visited_link_->SetColor(page.visited_link);
  active_link_->SetColor(page.active_link);
}

void HtmlPagePropertiesDialog::changeEvent(QEvent* event) {
  // Captions are rebuilt before the base class handles the event.
  if (event->type() == QEvent::LanguageChange) Retranslate();
  QDialog::changeEvent(event);
}

void HtmlPagePropertiesDialog::Retranslate() {
  setWindowTitle(tr("Page Properties"));
  title_caption_->setText(tr("Title"));
  colors_group_->setTitle(tr("Default Colors"));
  text_->Button()->setText(tr("Text"));
  link_->Button()->setText(tr("Link"));
  visited_link_->Button()->setText(tr("Visited Link"));
  active_link_->Button()->setText(tr("Active Link"));
  buttons_->button(QDialogButtonBox::Ok)->setText(tr("OK"));
  buttons_->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
}

}  // namespace vex::client
