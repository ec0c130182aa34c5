/*
 * Runs a modal dialog that lists the desk's "refHelpcalls" rows in a LookupBox keyed by Id and
 * says what a merge does. OK accepts only when the box holds a key; without one it shows an
 * explanation and the dialog stays open. A caller that sees Accepted can therefore read
 * ChosenHelpcall() and get a value. Cancel rejects without any check.
 */
#include "client/helpdesk/common/merge_helpcalls_wizard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vex::client {

MergeHelpcallsWizard::MergeHelpcallsWizard(Desk& desk, QWidget* parent)
    : QDialog(parent),
      desk_(desk),
      prompts_(this, nullptr),
      caption_(new QLabel(tr("Merge into which helpcall"))),
      box_(new LookupBox("Id", {{"Id", 70}, {"DateOpened", 100}, {"Subject", 200}})),
      outcome_(new QLabel(tr("The messages and references of the selected helpcall(s) move to the helpcall you "
                             "choose, where the subject and details of each are kept as a note in its activity. "
                             "The selected helpcall(s) are then deleted."))),
      ok_(new QPushButton(tr("OK"))),
      cancel_(new QPushButton(tr("Cancel"))) {
  setObjectName("frmMergeHelpcallsWizard");
  setWindowTitle(tr("Helpcall Merge Wizard"));
  box_->setObjectName("cboHelpcall");
  caption_->setBuddy(box_);
  outcome_->setObjectName("lblOutcome");
  outcome_->setWordWrap(true);
  ok_->setObjectName("btnOK");
  ok_->setDefault(true);
  cancel_->setObjectName("btnCancel");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(caption_);
  layout->addWidget(box_);
  layout->addWidget(outcome_);
  layout->addStretch(1);
  layout->addLayout(buttons);
  connect(ok_, &QPushButton::clicked, this, &MergeHelpcallsWizard::Ok);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  // Require() is called before Model() is read, so the box is loaded from the rows the list holds
  // at that point. The box is filled only here, once, when the wizard is built.
  ServerList& calls = desk_.lists.List("refHelpcalls");
  calls.Require();
  box_->Load(calls.Model());
  resize(420, 190);
}

std::optional<std::int32_t> MergeHelpcallsWizard::ChosenHelpcall() const { return box_->Key(); }

void MergeHelpcallsWizard::Ok() {
  // Key() is empty when no entry is chosen, for example while the list has no rows or the user
  // picked nothing; only then does the explanation show.
  if (ChosenHelpcall()) {
    accept();
    return;
  }
  // The three sentences are translated separately and joined with single spaces.
  prompts_.ShowMessage(
      tr("The helpcall Merge Wizard will merge two or more helpcalls into a single helpcall on your VEX Server.") + " " +
      tr("In order to continue, you must select the helpcall into which the selected helpcall(s) should be merged.") +
      " " +
      tr("Any references to the old helpcall(s) will then be updated to point to the helpcall that you merge them "
         "into and the old helpcalls will be deleted."));
}

}  // namespace vex::client
