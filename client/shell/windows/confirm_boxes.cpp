/*
 * Builds one modal question dialog and three static ways to ask it. The constructor puts the
 * question picture beside the wrapped, selectable text, above a row with Yes and No, a Don't-ask
 * check box at the left when asked for, and Cancel at the right when asked for. Yes accepts, and
 * Cancel, Escape and the close button reject. No also rejects, unless Cancel is there, in which
 * case it ends the box with its own code. Each static function runs exec() on a box on the stack
 * and turns that code into its answer.
 */
#include "client/shell/windows/confirm_boxes.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace vex::client {

namespace {
// Distinct from Rejected (0) and Accepted (1), so exec() can tell No from Cancel; ConfirmOrCancel
// turns it into false because it is neither of those two.
constexpr int kAnsweredNo = 2;  // beside Cancel, which rejects
}  // namespace

QuestionBox::QuestionBox(const QString& text, bool with_dont_ask, QWidget* parent, bool with_cancel) : QDialog(parent) {
  setObjectName(with_dont_ask ? "frmAssistant" : "frmConfirm");
  setWindowTitle(with_dont_ask ? tr("VEX Assistant") : tr("Confirm"));
  auto* picture = new QLabel;
  picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(38, 38));
  picture->setAlignment(Qt::AlignTop);
  text_ = new QLabel(text);
  text_->setObjectName("txtConfirm");
  text_->setWordWrap(true);
  text_->setMinimumWidth(320);
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* yes = new QPushButton(tr("&Yes"));
  yes->setObjectName("btnYes");
  yes->setDefault(true);  // Enter answers Yes
  auto* no = new QPushButton(tr("&No"));
  no->setObjectName("btnNo");
  connect(yes, &QPushButton::clicked, this, &QDialog::accept);
  // With Cancel present, No cannot reject, or it would be read as Cancel.
  if (with_cancel)
    connect(no, &QPushButton::clicked, this, [this] { done(kAnsweredNo); });
  else
    connect(no, &QPushButton::clicked, this, &QDialog::reject);  // so do Escape and the close button

  auto* top = new QHBoxLayout;
  top->addWidget(picture);
  top->addWidget(text_, 1);
  auto* buttons = new QHBoxLayout;
  if (with_dont_ask) {
    dont_ask_ = new QCheckBox(tr("Don't ask me again"));
    dont_ask_->setObjectName("chkDontShowAgain");
    buttons->addWidget(dont_ask_);
  }
  buttons->addStretch();
  buttons->addWidget(yes);
  buttons->addWidget(no);
  if (with_cancel) {
    auto* cancel = new QPushButton(tr("&Cancel"));
    cancel->setObjectName("btnCancel");
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);  // so do Escape and the close button
    buttons->addWidget(cancel);
  }
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addLayout(buttons);
  // The dialog is held at its layout's size hint, so the user cannot resize it and its size
  // follows the text.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  yes->setFocus();
}

bool QuestionBox::DontAskAgain() const { return dont_ask_ != nullptr && dont_ask_->isChecked(); }

bool QuestionBox::Confirm(const QString& text, bool left_align, QWidget* parent) {
  QuestionBox box(text, false, parent);
  box.text_->setAlignment(left_align ? Qt::AlignLeft : Qt::AlignHCenter);
  return box.exec() == QDialog::Accepted;
}

std::optional<bool> QuestionBox::ConfirmOrCancel(const QString& text, QWidget* parent) {
  QuestionBox box(text, false, parent, true);
  box.text_->setAlignment(Qt::AlignHCenter);
  const int answer = box.exec();
  if (answer == QDialog::Rejected) return std::nullopt;
  return answer == QDialog::Accepted;
}

bool QuestionBox::Assistant(const QString& text, bool& dont_ask_again, QWidget* parent) {
  QuestionBox box(text, true, parent);
  const bool yes = box.exec() == QDialog::Accepted;
  dont_ask_again = box.DontAskAgain();
  return yes;
}

}  // namespace vex::client
