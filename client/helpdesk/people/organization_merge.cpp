/*
 * Runs the organisation merge. MergeOrganizations first loads the organisation list, then shows
 * the wizard so the user can pick the organisation to keep. It then sends the others to the server
 * in one MergeOrganizations call and, on success, has the organisation lists reload. The wizard's
 * box reads from the list the helper loaded first; the wizard only checks the choice and hands
 * back its key.
 */
#include "client/helpdesk/people/organization_merge.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "client/helpdesk/people/list_lookup_box.h"
#include "client/helpdesk/people/window_steps.h"
#include "client/shell/windows/busy_action.h"
#include "client/shell/windows/dialog_prompts.h"

namespace vex::client {

// The target box looks organisations up by Description and reads back Id. It accepts no free text,
// so Key is null unless a row is chosen.
OrganizationMergeWizard::OrganizationMergeWizard(Desk& desk, std::vector<std::int32_t> merged, QWidget* parent)
    : QDialog(parent),
      merged_(std::move(merged)),
      target_(new ListLookupBox(desk.lists.List("refOrganizations").Model(), "Id", "Description", false)) {
  setObjectName("frmMergeOrganizationWizard");
  setWindowTitle(tr("Organization Merge Wizard"));
  target_->setObjectName("cboOrganization");
  // Starts with nothing chosen, so OK without a choice stops at the null-key message in Accept.
  target_->ShowKey({});
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->button(QDialogButtonBox::Ok)->setText(tr("OK"));
  buttons->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(tr("Merge into which organization")));
  layout->addWidget(target_);
  layout->addStretch(1);
  layout->addWidget(buttons);
  resize(400, 150);
  connect(buttons, &QDialogButtonBox::accepted, this, &OrganizationMergeWizard::Accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void OrganizationMergeWizard::Accept() {
  if (target_->Key().IsNull()) {
    DialogPrompts(this, nullptr)
        .ShowMessage(tr("The Organization Merge Wizard will merge two or more organizations into a single "
                        "organization on your VEX Server.") +
                     ' ' +
                     tr("In order to continue, you must select the organization into which the selected "
                        "organization(s) should be merged.") +
                     ' ' +
                     tr("Any references to the old organization(s) will then be updated to point to the "
                        "organization that you merge them into and the old organizations will be deleted."));
    return;
  }
  // Refuses only when the merge set is exactly the chosen organisation. For example, merging {7}
  // into 7 stops here, while {7, 9} into 7 goes on and MergeOrganizations drops the 7.
  if (merged_ == std::vector<std::int32_t>{target_->Key().AsInt32()}) {
    DialogPrompts(this, nullptr)
        .ShowMessage(tr("An organization cannot be merged into itself. Choose the organization into which the "
                        "selected organization should be merged."));
    return;
  }
  accept();
}

std::optional<std::int32_t> OrganizationMergeWizard::Execute(Desk& desk, const std::vector<std::int32_t>& merged,
                                                             QWidget* parent) {
  OrganizationMergeWizard wizard(desk, merged, parent);
  if (wizard.exec() != QDialog::Accepted) return std::nullopt;
  // Read after exec returns, while the wizard still lives on the stack; Accept closes it with OK
  // only when the key is not null.
  return wizard.target_->Key().AsInt32();
}

bool MergeOrganizations(Desk& desk, const std::vector<std::int32_t>& ids, QWidget* parent) {
  if (ids.empty()) {
    desk.prompts.ShowMessage(
        Text("OrganizationMergeWizard", "You must select at least one organization in order to merge organizations."));
    return false;
  }
  // The list is required before the wizard opens, so the target box has rows to offer.
  WithBusyStatus(desk.prompts, Text("OrganizationMergeWizard", "Getting organizations"),
                 [&] { desk.lists.List("refOrganizations").Require(); });
  const std::optional<std::int32_t> target = OrganizationMergeWizard::Execute(desk, ids, parent);
  if (!target) return false;
  contract::TIds merged;
  // The kept organisation is left out of the set sent, so choosing one of the selected
  // organisations keeps that one as it is.
  for (const std::int32_t id : ids)
    if (id != *target) merged.AddItem(id);
  const bool done = RunShowingErrors(desk.prompts, [&] {
    return desk.check(desk.access.Service().MergeOrganizations(desk.access.Token(), &merged, *target));
  });
  // Reloads only after a merge the server accepted.
  if (done) SpeakWithStatus(desk, desk.prompts, "spkOrganizations", Text("OrganizationMergeWizard", "Getting organizations"));
  return done;
}

}  // namespace vex::client
