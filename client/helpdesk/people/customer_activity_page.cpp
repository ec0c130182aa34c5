/*
 * Activity page of a customer record: three help-desk settings bound to the record, and the
 * customer's help-call history. The history is a ServerList of CustomerHistoryList keyed by the
 * record's current Id. It is refreshed by the tasks and helpcalls announcements and loaded by
 * EnsureHistory rather than by ShowItem. The settings write into the shared record, and the
 * technician box writes CustomerAutoAssignToId directly.
 */
#include "client/helpdesk/people/customer_activity_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "client/helpdesk/people/bound_fields.h"
#include "client/helpdesk/people/customer_history.h"
#include "client/helpdesk/people/customer_history_view.h"
#include "client/helpdesk/people/list_lookup_box.h"
#include "client/helpdesk/people/window_steps.h"
#include "client/shell/lists/desk_lookups.h"
#include "client/shell/windows/busy_action.h"

namespace vex::client {

CustomerActivityPage::CustomerActivityPage(Desk& desk, RecordItem& item, BoundFields& fields, Prompts& prompts,
                                           std::string customer_type, QStatusBar* status_bar)
    : desk_(desk),
      item_(item),
      prompts_(prompts),
      state_(desk.access.Settings()),
      history_(std::make_unique<ServerList>(
          CustomerHistoryList([&item] { return item.ItemId(); }, std::move(customer_type)), desk.access, desk.check,
          &state_)),
      form_(new QFormLayout),
      assign_to_(new ListLookupBox(desk.lists.List("refTechnicians").Model(), "Id", "FileAs", false)),
      history_view_(new CustomerHistoryView(*history_, status_bar)) {
  setObjectName("tabActivity");
  // Changes to tasks or helpcalls announced elsewhere reach the history list through these two
  // speakers.
  history_->Subscriber().Listen(desk.lists.Speaker("spkTasks"));
  history_->Subscriber().Listen(desk.lists.Speaker("spkHelpcalls"));
  assign_to_->setObjectName("cboAutoAssignTo");
  texts_.Hint(assign_to_, QT_TRANSLATE_NOOP("People", "The technician to whom new helpcalls of this customer are assigned"));
  // The check box and the priority list come from the window's BoundFields, so their edits go into
  // the record's table and its Show fills them.
  form_->addRow(texts_.Text(fields.Check("chkIsCustomer", "IsCustomer"), QT_TRANSLATE_NOOP("People", "Helpdesk customer")));
  form_->addRow(texts_.Text(new QLabel, QT_TRANSLATE_NOOP("People", "Default priority for new helpcalls")),
                fields.Choice("cboAutoPriority", "CustomerAutoPriority", "cxPriority"));
  form_->addRow(texts_.Text(new QLabel, QT_TRANSLATE_NOOP("People", "Auto assign new helpcalls to")), assign_to_);

  auto* settings = texts_.Text(new QGroupBox, QT_TRANSLATE_NOOP("People", "Helpdesk"));
  settings->setLayout(form_);
  auto* history = texts_.Text(new QGroupBox, QT_TRANSLATE_NOOP("People", "Helpcall History"));
  auto* history_layout = new QVBoxLayout(history);
  history_layout->addWidget(history_view_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(texts_.Text(NewHeading(), QT_TRANSLATE_NOOP("People", "Customer Activity")));
  layout->addWidget(settings);
  layout->addWidget(history, 1);

  connect(assign_to_, &ListLookupBox::KeyChosen, this,
          [this](const data::Value& technician) { item_.Set("CustomerAutoAssignToId", technician); });
  connect(history_view_, &CustomerHistoryView::OpenHelpcall, this, &CustomerActivityPage::OpenHelpcall);
}

// The view goes before the list it shows.
CustomerActivityPage::~CustomerActivityPage() { delete history_view_; }

void CustomerActivityPage::ShowItem() {
  // The technicians' list is required before the key is shown so that the key can be found in it.
  // A technician missing from the list shows the text UnlistedTechnicianText builds from the
  // stored name and archived flag.
  desk_.lists.List("refTechnicians").Require();
  assign_to_->ShowKey(
      item_.Get("CustomerAutoAssignToId"),
      UnlistedTechnicianText(item_.Get("CustomerAutoAssignTo"), item_.Get("CustomerAutoAssignToArchived")));
}

void CustomerActivityPage::SetReadOnly(bool read_only) {
  // The two bound editors are found by the object names BoundFields gave them; they are children
  // of this page through the settings group box.
  for (QWidget* editor : {findChild<QWidget*>("chkIsCustomer"), findChild<QWidget*>("cboAutoPriority"),
                          static_cast<QWidget*>(assign_to_)})
    editor->setEnabled(!read_only);
}

bool CustomerActivityPage::EnsureHistory() {
  // Errors are shown to the user, and the result tells whether the history could be loaded.
  return RunShowingErrors(prompts_, [this] { return history_view_->EnsureLoaded(); });
}

void CustomerActivityPage::OpenHelpcall(std::int32_t id) {
  RunWithStatus(prompts_, tr("Getting helpcall details"), [&] { desk_.openers.Open("qmHelpcalls", id); });
}

void CustomerActivityPage::Retranslate() {
  texts_.Retranslate();
  history_view_->Retranslate();
}

}  // namespace vex::client
