/*
 * A record window for one alert, read with the service's GetAlert and saved through UpdateData.
 * The constructor lays out the labels, the advice and the reminder form, then puts the handling
 * commands from kHandlings and the base Delete action on the toolbar before Help. ShowItem fills
 * the labels from the row and shows only the commands that AlertCommandsFor allows for the alert's
 * type and item type. Editing is limited to the reminder. CanSave demands a date and an address
 * only when Reminder was ticked here. Handle sends one action to the server, drops the unsaved
 * edits, reads the alert list again (and the machine lists when the machine has no alert left),
 * and closes.
 */
#include "client/inventory/machines/alert_window.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include "client/inventory/machines/alert_advice.h"
#include "client/inventory/machines/alert_values.h"
#include "client/inventory/machines/detail_grid.h"
#include "client/inventory/machines/html_report.h"
#include "client/shell/lists/audit_difference_texts.h"
#include "client/shell/windows/busy_action.h"
#include "client/shell/windows/date_box.h"

namespace vex::client {

namespace {

using contract::TAlertAction;

// The two calls handed to RecordWindow: the first reads one alert by id, and the second sends a
// record's changes as a delta. Open passes the first on to OpenItem as well.
RecordOperations AlertOperations() {
  return {[](contract::IVexService& service, const std::string& token, std::int32_t id, contract::TResultCode& code) {
            return service.GetAlert(token, id, code);
          },
          [](contract::IVexService& service, const std::string& token, const rpc::Binary* delta,
             contract::TResultCode& code) { return service.UpdateData(token, delta, code); }};
}

// One handling command: the object name it is found by, its caption and hint as translation keys,
// and the action sent to the server.
struct Handling {
  const char* name;
  const char* text;
  const char* hint;
  TAlertAction action;
};

// The buttons appear in this order, each inserted just before Help. Both Add entries send
// alhAddItem, and ShowItem decides which of them is visible.
constexpr Handling kHandlings[] = {
    {"actAddDevice", QT_TRANSLATE_NOOP("Machines", "Add"), QT_TRANSLATE_NOOP("Machines", "Add device to inventory"),
     TAlertAction::alhAddItem},
    {"actAddSoftware", QT_TRANSLATE_NOOP("Machines", "Add"),
     QT_TRANSLATE_NOOP("Machines", "Add software installation to inventory"), TAlertAction::alhAddItem},
    {"actIgnore", QT_TRANSLATE_NOOP("Machines", "Ignore"), QT_TRANSLATE_NOOP("Machines", "Ignore alerts of this type"),
     TAlertAction::alhIgnore},
    {"actExclude", QT_TRANSLATE_NOOP("Machines", "Exclude"),
     QT_TRANSLATE_NOOP("Machines", "Exclude items of this type from the inventory"), TAlertAction::alhExclude},
    {"actUpdate", QT_TRANSLATE_NOOP("Machines", "Update"),
     QT_TRANSLATE_NOOP("Machines", "Update the inventory to reflect these changes"), TAlertAction::alhUpdate},
    {"actSmartUpdate", QT_TRANSLATE_NOOP("Machines", "Smart Update"),
     QT_TRANSLATE_NOOP("Machines",
                       "Automatically update the inventory to reflect changes of this type (supress alerts)"),
     TAlertAction::alhSmartUpdate},
};

QString Shown(const data::Value& value) { return CellText(value); }

}  // namespace

// binder_ binds to row_, and values_ is made by captions_, so both rely on being declared after
// those members.
AlertWindow::AlertWindow(Desk& desk)
    : RecordWindow("frmAlertDetails", desk.access, desk.check, "Alerts", AlertOperations()),
      desk_(desk),
      row_(Item()),
      binder_(row_, Prompts(), this),
      item_(new QLabel),
      discovered_(new QLabel),
      values_(captions_.Group(QT_TRANSLATE_NOOP("Machines", "Values"))),
      old_value_(new QLabel),
      new_value_(new QLabel),
      hint_(new QLabel),
      reminder_(new QCheckBox),
      notification_(nullptr),
      remind_me_(binder_.Date("RemindMe", true)) {
  SaveAndNewAction()->setVisible(false);
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  QGroupBox* details = captions_.Group(QT_TRANSLATE_NOOP("Machines", "Details"));
  auto* details_form = new QFormLayout(details);
  item_->setObjectName("lblItem");
  details_form->addRow(captions_.Label(QT_TRANSLATE_NOOP("Machines", "Item")), item_);
  details_form->addRow(captions_.Label(QT_TRANSLATE_NOOP("Machines", "Discovered")), discovered_);
  layout->addWidget(details);
  values_->setObjectName("grpValueChanged");
  auto* values_form = new QFormLayout(values_);
  discovered_->setObjectName("lblDiscovered");
  old_value_->setObjectName("lblOldValue");
  new_value_->setObjectName("lblNewValue");
  values_form->addRow(captions_.Label(QT_TRANSLATE_NOOP("Machines", "Old Value")), old_value_);
  values_form->addRow(captions_.Label(QT_TRANSLATE_NOOP("Machines", "New Value")), new_value_);
  layout->addWidget(values_);
  auto* advice = new QHBoxLayout;
  auto* picture = new QLabel;
  // Top-aligned so the icon stays beside the first line of a long, wrapped hint.
  picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
  picture->setAlignment(Qt::AlignTop);
  hint_->setObjectName("labHint");
  hint_->setWordWrap(true);
  hint_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  advice->addWidget(picture);
  // Stretch 1 gives the hint the rest of the row's width.
  advice->addWidget(hint_, 1);
  layout->addLayout(advice);
  QGroupBox* notification = captions_.Group(QT_TRANSLATE_NOOP("Machines", "Notification"));
  // Kept so that ShowReminderDate can hide and show the date row.
  notification_ = new QFormLayout(notification);
  reminder_->setObjectName("chkReminder");
  notification_->addRow(captions_.Label(QT_TRANSLATE_NOOP("Machines", "Reminder")), reminder_);
  notification_->addRow(captions_.Label(QT_TRANSLATE_NOOP("Machines", "Reminder Date")), remind_me_);
  QLineEdit* email = binder_.Text("Email");
  QLineEdit* sms = binder_.Text("SMS");
  captions_.AddHint(email, QT_TRANSLATE_NOOP("Machines", "The email address to send the reminder to"));
  captions_.AddHint(sms, QT_TRANSLATE_NOOP("Machines", "The email address of the SMS gateway to send the reminder to"));
  notification_->addRow(captions_.Label(QT_TRANSLATE_NOOP("Machines", "Email")), email);
  notification_->addRow(captions_.Label(QT_TRANSLATE_NOOP("Machines", "SMS")), sms);
  layout->addWidget(notification);
  layout->addStretch();
  setCentralWidget(page);
  resize(640, 560);

  // These are the base window's toolbar and Help action, found by object name. Each handling
  // button goes in before Help, so the buttons keep kHandlings order.
  auto* toolbar = findChild<QToolBar*>("barMain");
  QAction* help = findChild<QAction*>("actHelp");
  for (const Handling& handling : kHandlings) {
    auto* action = new QAction(this);
    action->setObjectName(handling.name);
    captions_.Add(action, handling.text, handling.hint);
    toolbar->insertAction(help, action);
    // The captured reference points into the constant array, so it is still valid whenever the
    // action fires.
    connect(action, &QAction::triggered, this, [this, &handling] { Handle(handling.action); });
  }
  // The base window's Delete action is moved before Help and sends alhRemoveItem. Retranslate
  // gives it its own caption.
  QAction* remove = findChild<QAction*>("actDelete");
  toolbar->insertAction(help, remove);
  connect(remove, &QAction::triggered, this, [this] { Handle(TAlertAction::alhRemoveItem); });
  // The box shows whether the reminder is still to be sent.
  connect(reminder_, &QCheckBox::toggled, this, [this](bool ticked) {
    // Only a tick made in this window makes CanSave ask for a date and an address. Unticking
    // clears the demand.
    reminder_asked_ = ticked;
    // Sent is the inverse of the box, and writing it turns the tick into an unsaved edit of the
    // row.
    binder_.Write("Sent", data::Value(!ticked));
    ShowReminderDate();
  });
  // After each save, the alerts list is told to read again.
  Item().after_save = [this] { desk_.lists.Speaker("spkAlerts").Speak(); };
}

AlertWindow* AlertWindow::Open(Desk& desk, std::int32_t id) {
  return OpenItem<AlertWindow>(desk.access, id, AlertOperations().fetch, [&desk] { return new AlertWindow(desk); });
}

QAction* AlertWindow::Command(const char* name) const { return findChild<QAction*>(name); }

// A null type reads as 0, and that 0 is what the advice, the caption and the command choice then
// receive.
int AlertWindow::AlertType() const {
  const data::Value type = row_.Get("AlertType");
  return type.IsNull() ? 0 : type.AsInt32();
}

// Any value that is not a string, null included, gives an empty string.
QString AlertWindow::ItemType() const {
  const data::Value type = row_.Get("ItemType");
  return type.Holds<std::string>() ? QString::fromStdString(type.AsString()) : QString();
}

QString AlertWindow::Advice() const { return AlertAdvice(AlertType(), ItemType()); }

// Falls back to the generic title both before a row is loaded and when AuditDifferenceText has no
// text for the type.
QString AlertWindow::Caption() const {
  if (!row_.HasRow()) return Text("Machines", "Alert Details");
  const std::string caption = AuditDifferenceText(AlertType(), ItemType().toStdString());
  return caption.empty() ? Text("Machines", "Alert Details") : QString::fromStdString(caption);
}

// For a type listed in alert_values, for example 17, the numbers appear in memory units. Other
// types appear as the grid would show them.
void AlertWindow::ShowValues() {
  discovered_->setText(Shown(row_.Get("AlertTimeInfo")));
  const AlertValueTexts shown = AlertValuesShown(AlertType(), row_.Get("OldValue"), row_.Get("NewValue"));
  old_value_->setText(shown.old_value);
  new_value_->setText(shown.new_value);
}

// The date row is visible only while the box is ticked.
void AlertWindow::ShowReminderDate() { notification_->setRowVisible(remind_me_, reminder_->isChecked()); }

// Runs for each loaded row.
void AlertWindow::ShowItem() {
  binder_.Show();
  item_->setText(Shown(row_.Get("ItemDescription")));
  ShowValues();
  hint_->setText(Advice());
  // Reset so that a tick from an earlier row does not carry over to this one.
  reminder_asked_ = false;
  const data::Value sent = row_.Get("Sent");
  {
    // Blocked so that setting the box from the row does not run the toggled handler. That handler
    // would write Sent back as an edit and set reminder_asked_.
    const QSignalBlocker quiet(reminder_);
    // Ticked unless Sent holds true. A null or non-boolean Sent counts as still to be sent.
    reminder_->setChecked(!(sent.Holds<bool>() && sent.AsBoolean()));
  }
  ShowReminderDate();
  // actIgnore is never hidden here. Update, Smart Update and the Values group are shown or hidden
  // together.
  const AlertCommands commands = AlertCommandsFor(AlertType(), ItemType());
  Command("actAddDevice")->setVisible(commands.add_device);
  Command("actAddSoftware")->setVisible(commands.add_software);
  Command("actExclude")->setVisible(commands.exclude);
  Command("actDelete")->setVisible(commands.remove_item);
  Command("actUpdate")->setVisible(commands.changed_value);
  Command("actSmartUpdate")->setVisible(commands.changed_value);
  values_->setVisible(commands.changed_value);
}

// A reminder asked for here is mailed at its date to its Email address, the one the server's agent
// mails: without either, the agent would mark it sent at its next check with nothing sent, and the
// box would no longer show what the user asked for.
bool AlertWindow::CanSave() {
  // A reminder already set on the row and left untouched here is not checked again.
  if (!reminder_asked_) return true;
  // The date is checked before the address. Each failing check focuses the box to fill in and
  // stops the save.
  if (row_.Get("RemindMe").IsNull()) {
    Prompts().ShowMessage(captions_.Tr(QT_TRANSLATE_NOOP("Machines", "Choose the Reminder Date: when the reminder is to be sent")));
    remind_me_->setFocus();
    return false;
  }
  return HasText("Email", "txtEmail",
                 captions_.Tr(QT_TRANSLATE_NOOP("Machines", "Type the Email address the reminder is to be sent to")));
}

void AlertWindow::Handle(TAlertAction action) {
  // Read before handling so it can be compared with the alerts that are left after the list is
  // read again.
  const data::Value machine = row_.Get("MachineId");
  const bool handled = RunShowingErrors(Prompts(), [&] {
    Prompts().SetStatus(captions_.Tr(QT_TRANSLATE_NOOP("Machines", "Handling alert")));
    // The alert's id and the chosen action go to the server. desk_.check's verdict on the result
    // code decides whether the handling took.
    const contract::TResultCode code = desk_.access.Service().HandleAlert(desk_.access.Token(), ItemId(), action);
    Prompts().SetStatus({});
    return desk_.check(code);
  });
  // Cleared again outside the call so the status does not linger when the call stopped before its
  // own clearing.
  Prompts().SetStatus({});
  if (!handled) return;
  // The alert is gone from the server: a changed reminder has nothing left to be saved into.
  CancelChanges();
  // Refresh errors show on the desk's prompts, not this window's, and the window still closes
  // afterwards.
  RunShowingErrors(desk_.prompts, [&] {
    desk_.prompts.SetStatus(captions_.Tr(QT_TRANSLATE_NOOP("Machines", "Getting alerts")));
    desk_.lists.Speaker("spkAlerts").Speak();
    desk_.prompts.SetStatus(captions_.Tr(QT_TRANSLATE_NOOP("Machines", "Updating machine status")));
    // Scans the refreshed alerts for any alert of the same machine and stops at the first match.
    // For example, if a machine had two alerts and one was handled, the other is found and the
    // machine lists are left alone.
    const ListTableModel& alerts = desk_.lists.List("refAlerts").Model();
    bool machine_alerted = false;
    for (int row = 0; row < alerts.rowCount() && !machine_alerted; ++row)
      machine_alerted = alerts.Value(row, "MachineId") == machine;
    // The machine's last alert: its status changed.
    if (!machine_alerted) {
      // These three lists are read again only when no alert of this machine remains.
      for (const char* list : {"refMachines", "refConnections", "refDisconnected"})
        desk_.lists.List(list).Subscriber().Refresh();
    }
    desk_.prompts.SetStatus({});
    return true;
  });
  desk_.prompts.SetStatus({});
  // CancelChanges ran first, so no unsaved edit is left when the window closes.
  close();
}

// Built from the labels' current text, so the report matches what the window shows.
QString AlertWindow::ItemReport() const {
  HtmlReport report(Caption());
  const auto line = [&](const char* caption, const QString& value) { report.Line(captions_.Tr(caption), value); };
  line(QT_TRANSLATE_NOOP("Machines", "Item"), item_->text());
  line(QT_TRANSLATE_NOOP("Machines", "Discovered"), discovered_->text());
  // isVisible is false while the window itself is hidden, so the type's changed_value flag also
  // lets the values into the report.
  if (values_->isVisible() || AlertCommandsFor(AlertType(), ItemType()).changed_value) {
    line(QT_TRANSLATE_NOOP("Machines", "Old Value"), old_value_->text());
    line(QT_TRANSLATE_NOOP("Machines", "New Value"), new_value_->text());
  }
  report.Paragraph(hint_->text());
  return report.Html();
}

void AlertWindow::Retranslate() {
  captions_.Retranslate();
  if (row_.HasRow()) {
    hint_->setText(Advice());
    ShowValues();  // the date, units, decimals and coded values in the new language's forms
  }
  // Fetched before the base class retranslates, so the remove-item texts can be applied to it
  // afterwards.
  QAction* remove = findChild<QAction*>("actDelete");
  RecordWindow::Retranslate();
  // Set after RecordWindow::Retranslate, so these texts are the last ones applied to the action.
  remove->setText(captions_.Tr(QT_TRANSLATE_NOOP("Machines", "Remove Item")));
  remove->setToolTip(captions_.Tr(QT_TRANSLATE_NOOP("Machines", "Remove this item from the inventory")));
}

}  // namespace vex::client
