/*
 * Builds the four stock dialogs on one base: a "Current" group of counts, a signed amount spin
 * box, and an OK check that turns a refusal text from the stock rules into a message. Each Ask
 * function makes its dialog, runs it modally and returns the amount, or for a loan the amount with
 * the borrower and due date; a cancel returns nothing. Subclasses add their counts and the
 * amount's box in their constructors, so amount_ is set before RunForAmount or Acceptable read it.
 * The write-off dialog alone comes through TheDialog and is told its available count at each Run.
 */
#include "client/inventory/stock/stock_dialogs.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <limits>

#include "client/inventory/machines/picker_dialog.h"
#include "client/inventory/stock/stock_rules.h"
#include "client/shell/windows/date_box.h"

namespace vex::client {

namespace {

// The largest count a catalog column holds, 2147483647. Every amount's maximum is clamped into
// 0..this, so an int64 total cannot wrap the spin box's int.
constexpr int kMostUnits = std::numeric_limits<std::int32_t>::max();

// A stock dialog: a group of the current counts, the amount asked, and the check of OK. The
// amount may be typed negative, so that its check says why it is refused.
class StockDialog : public PickerDialog {
 public:
  // Finish receives the body only once the Current group is in it; subclasses then append their
  // own forms to body_layout_ below that group.
  StockDialog(const char* name, const char* caption, const char* help_topic, Desk& desk)
      : PickerDialog(name, caption, help_topic, desk, "Stock"),
        body_(new QWidget),
        body_layout_(new QVBoxLayout(body_)) {
    body_layout_->setContentsMargins(0, 0, 0, 0);
    setMinimumWidth(320);
    // The form's parent is the captioned group, so parentWidget() on the next line yields that
    // group box, which is then placed in the body.
    current_ = new QFormLayout(captions_.Group(QT_TRANSLATE_NOOP("Stock", "Current")));
    body_layout_->addWidget(current_->parentWidget());
    Finish(body_);
  }

  std::optional<std::int32_t> RunForAmount() {
    // Focus and selection make the first key typed replace the amount offered.
    amount_->setFocus();
    amount_->selectAll();
    // Anything but OK, the close box included, gives no amount.
    if (exec() != QDialog::Accepted) return std::nullopt;
    return amount_->value();
  }

 protected:
  // A count shown in the Current group.
  void AddCount(const char* caption, std::int64_t count) {
    auto* shown = new QLabel(QString::number(count));
    // The name comes from the untranslated caption with its spaces dropped, so "In Use" becomes
    // "lblInUse" in any language.
    shown->setObjectName(QString("lbl") + QString(caption).remove(' '));
    current_->addRow(captions_.Label(caption), shown);
  }
  // The amount's spin box, up to `most`, in the form.
  QSpinBox* AddAmount(QFormLayout* form, const char* caption, std::int64_t most) {
    amount_ = new QSpinBox;
    amount_->setObjectName("edtAmount");
    // The minimum is the most negative int, so a negative amount reaches the refusal check instead
    // of being stopped by the box. A `most` of -3 clamps to 0, and one above the 32-bit range
    // clamps to kMostUnits.
    amount_->setRange(std::numeric_limits<std::int32_t>::min(),
                      static_cast<int>(std::clamp<std::int64_t>(most, 0, kMostUnits)));
    form->addRow(captions_.Label(caption), amount_);
    return amount_;
  }
  // OK is refused with the message when `refusal` names one.
  bool Refuse(const char* refusal) {
    // A null refusal means the rule accepted the amount, so nothing is shown, and false lets
    // Acceptable pass.
    if (refusal == nullptr) return false;
    prompts_.ShowMessage(captions_.Tr(refusal));
    return true;
  }

  QWidget* body_;
  QVBoxLayout* body_layout_;
  QFormLayout* current_;
  QSpinBox* amount_ = nullptr;
};

class RestockDialog : public StockDialog {
 public:
  RestockDialog(Desk& desk, std::int32_t total, std::int32_t in_use)
      : StockDialog("frmRestock", QT_TRANSLATE_NOOP("Stock", "Restock Miscellany"), "MiscellanyDetails", desk) {
    AddCount(QT_TRANSLATE_NOOP("Stock", "Total"), total);
    // Subtracted in 64 bits: with a total of 10 and 4 in use, the Available label shows 6.
    AddCount(QT_TRANSLATE_NOOP("Stock", "Available"), std::int64_t{total} - in_use);
    AddCount(QT_TRANSLATE_NOOP("Stock", "In Use"), in_use);
    auto* form = new QFormLayout;
    body_layout_->addLayout(form);
    // Restocking starts from 0 and may go up to kMostUnits; a negative amount is refused only on
    // OK.
    AddAmount(form, QT_TRANSLATE_NOOP("Stock", "Add how many to total?"), kMostUnits)->setValue(0);
  }

 private:
  bool Acceptable() override { return !Refuse(RestockRefusal(amount_->value())); }
};

class WriteOffDialog : public StockDialog {
 public:
  explicit WriteOffDialog(Desk& desk)
      : StockDialog("frmWriteOff", QT_TRANSLATE_NOOP("Stock", "Write off Miscellany"), "MiscellanyDetails", desk),
        available_(new QLabel),
        form_(new QFormLayout) {
    // This label shows the count available, though its name says total; callers look it up by this
    // name.
    available_->setObjectName("lblTotal");
    current_->addRow(captions_.Label(QT_TRANSLATE_NOOP("Stock", "Total")), available_);
    body_layout_->addLayout(form_);
    // The maximum of 0 holds only until Run sets it from the available count.
    AddAmount(form_, QT_TRANSLATE_NOOP("Stock", "Writeoff how many?"), 0);
  }

  std::optional<std::int32_t> Run(std::int64_t available) {
    available_count_ = available;
    available_->setText(QString::number(available));
    // Setting the maximum also lowers an amount left above it by an earlier run of the same
    // dialog.
    amount_->setMaximum(static_cast<int>(std::clamp<std::int64_t>(available, 0, kMostUnits)));
    return RunForAmount();
  }

 private:
  bool Acceptable() override { return !Refuse(WriteOffRefusal(amount_->value(), available_count_)); }

  QLabel* available_;
  QFormLayout* form_;
  std::int64_t available_count_ = 0;
};

class LoanDialog : public StockDialog {
 public:
  LoanDialog(Desk& desk, std::int32_t total, std::int32_t in_use)
      : StockDialog("frmLoan", QT_TRANSLATE_NOOP("Stock", "Loan Miscellany"), "LoaningMiscellany", desk),
        available_(std::int64_t{total} - in_use),
        loaned_to_(new QLineEdit),
        due_(new DateBox) {
    AddCount(QT_TRANSLATE_NOOP("Stock", "Total"), total);
    AddCount(QT_TRANSLATE_NOOP("Stock", "Available"), available_);
    auto* details = new QFormLayout(captions_.Group(QT_TRANSLATE_NOOP("Stock", "Loan Details")));
    body_layout_->addWidget(details->parentWidget());
    // One unit is offered when any is available; with none, the 0 shown is refused on OK as less
    // than one.
    AddAmount(details, QT_TRANSLATE_NOOP("Stock", "Loan how many?"), available_)->setValue(available_ > 0 ? 1 : 0);
    loaned_to_->setObjectName("edtLoanedTo");
    loaned_to_->setMaxLength(255);
    details->addRow(captions_.Label(QT_TRANSLATE_NOOP("Stock", "Loaned to")), loaned_to_);
    due_->setObjectName("datDateDue");
    details->addRow(captions_.Label(QT_TRANSLATE_NOOP("Stock", "Due date")), due_);
  }

  std::optional<LoanDetails> Run() {
    const std::optional<std::int32_t> units = RunForAmount();
    if (!units) return std::nullopt;
    const QDateTime due = due_->Value();
    // An empty or unreadable box gives an invalid QDateTime, stored as no due date; otherwise only
    // its date is kept. The borrower is trimmed of surrounding spaces.
    return LoanDetails{*units, loaned_to_->text().trimmed(), due.isValid() ? std::optional(due.date()) : std::nullopt};
  }

 private:
  // A due date typed and not yet left (Enter) is read first, and one the box cannot read keeps the
  // dialog open; the box said why, or has just said it as the click on OK left it.
  bool Acceptable() override {
    // && stops at the first false, so the amount is checked, and its message shown, only after the
    // date box has accepted what it holds.
    return !due_->Refused() && due_->Take() && !Refuse(LoanRefusal(amount_->value(), available_));
  }

  std::int64_t available_;
  QLineEdit* loaned_to_;
  DateBox* due_;
};

class ReturnDialog : public StockDialog {
 public:
  ReturnDialog(Desk& desk, std::int32_t units_on_loan, const QString& loaned_to)
      : StockDialog("frmReturn", QT_TRANSLATE_NOOP("Stock", "Return Miscellany"), "LoaningMiscellany", desk),
        on_loan_(units_on_loan) {
    auto* borrower = new QLabel(loaned_to);
    borrower->setObjectName("lblLoanedTo");
    current_->addRow(captions_.Label(QT_TRANSLATE_NOOP("Stock", "Loaned To")), borrower);
    AddCount(QT_TRANSLATE_NOOP("Stock", "Using"), units_on_loan);
    auto* form = new QFormLayout;
    body_layout_->addLayout(form);
    // The whole loan is offered for return; returning 0 also passes the check.
    AddAmount(form, QT_TRANSLATE_NOOP("Stock", "Return how many?"), units_on_loan)->setValue(units_on_loan);
  }

 private:
  bool Acceptable() override { return !Refuse(ReturnRefusal(amount_->value(), on_loan_)); }

  std::int32_t on_loan_;
};

}  // namespace

// Each of these builds its dialog on the stack for one modal run, except the write-off, whose
// dialog TheDialog keeps between runs.
std::optional<std::int32_t> AskRestock(Desk& desk, std::int32_t total, std::int32_t in_use) {
  return RestockDialog(desk, total, in_use).RunForAmount();
}

std::optional<std::int32_t> AskWriteOff(Desk& desk, std::int64_t available) {
  return TheDialog<WriteOffDialog>(desk).Run(available);
}

std::optional<LoanDetails> AskLoan(Desk& desk, std::int32_t total, std::int32_t in_use) {
  return LoanDialog(desk, total, in_use).Run();
}

std::optional<std::int32_t> AskReturn(Desk& desk, std::int32_t units_on_loan, const QString& loaned_to) {
  return ReturnDialog(desk, units_on_loan, loaned_to).RunForAmount();
}

}  // namespace vex::client
