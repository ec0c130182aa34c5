/*
 * Shows and saves the logged-on user's own profile record through the RecordWindow base, fetched
 * and updated by session token, with its signature and SMS address held in a ProfileOptions
 * detail. Two pages are built: one of field editors bound to the record's table and detail, and
 * one of check boxes and fields for options kept in the client's settings rather than on the
 * server. ShowItem fills both from their stores, HasChanges compares both with them, and SaveItem
 * writes the settings only after the record, if changed, has been saved.
 */
#include "client/helpdesk/admin/profile_window.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "client/helpdesk/admin/change_password_dialog.h"
#include "client/helpdesk/admin/page_title.h"
#include "client/helpdesk/admin/record_report.h"
#include "client/shell/listviews/list_grid.h"
#include "client/shell/windows/field_editors.h"
#include "client/shell/windows/navigated_pages.h"

namespace vex::client {
namespace {

// Two callables for RecordWindow: the first fetches by token alone, the second sends the changed
// fields as a delta; Open reuses only the first, through its fetch member.
RecordOperations ProfileOperations() {
  // The profile is the session's own: no id is sent.
  return {[](contract::IVexService& service, const std::string& token, std::int32_t, contract::TResultCode& code) {
            return service.GetProfileEx(token, code);
          },
          [](contract::IVexService& service, const std::string& token, const rpc::Binary* delta,
             contract::TResultCode& code) { return service.UpdateProfileEx(token, delta, code); }};
}

// Creates a group box with a form layout parented to it and hands the form back through the
// reference, so one call gives a group to caption and a form to fill afterwards.
QGroupBox* FormGroup(QFormLayout*& form) {
  auto* group = new QGroupBox;
  form = new QFormLayout(group);
  return group;
}

}  // namespace

ProfileWindow::ProfileWindow(Desk& desk)
    : RecordWindow("frmProfile", desk.access, desk.check, "Profile", ProfileOperations()),
      desk_(desk),
      pages_(new NavigatedPages),
      reset_password_(new QAction(this)),
      save_grids_(new QCheckBox),
      poll_server_(new QCheckBox),
      poll_interval_(new QSpinBox),
      alert_sound_(new QLineEdit),
      old_style_dialogs_(new QCheckBox) {
  // The detail must be added before options_ is bound to it, and both editor sets must exist
  // before ProfilePage adds their editors.
  Item().AddDetail("ProfileOptions");
  details_ = new FieldEditors(Item().Table(), "Admin", this);
  options_ = new FieldEditors(Item().Detail("ProfileOptions"), "Admin", this);
  // A user has one profile: there is no new one to save and open.
  SaveAndNewAction()->setVisible(false);
  reset_password_->setObjectName("actResetPassword");
  AddCommand(reset_password_);
  // Page order matters: Retranslate captions index 0 and 1, and showEvent opens index 0, the
  // profile page.
  pages_->AddPage(ProfilePage());
  pages_->AddPage(CustomizePage());
  setCentralWidget(pages_);
  resize(960, 560);
  connect(reset_password_, &QAction::triggered, this, &ProfileWindow::ChangePassword);
}

// The current user's id is handed to OpenItem even though ProfileOperations' fetch ignores it and
// fetches by token.
ProfileWindow* ProfileWindow::Open(Desk& desk) {
  return OpenItem<ProfileWindow>(desk.access, desk.access.CurrentUser().Id, ProfileOperations().fetch,
                                 [&] { return new ProfileWindow(desk); });
}

QWidget* ProfileWindow::ProfilePage() {
  QFormLayout* details = nullptr;
  QFormLayout* contact = nullptr;
  QFormLayout* options = nullptr;
  // Captions pass through captions_, whose Retranslate runs from this window's Retranslate.
  QGroupBox* details_group = captions_.Text(FormGroup(details), QT_TRANSLATE_NOOP("Admin", "Details"));
  QGroupBox* contact_group = captions_.Text(FormGroup(contact), QT_TRANSLATE_NOOP("Admin", "Contact Info"));
  QGroupBox* options_group = captions_.Text(FormGroup(options), QT_TRANSLATE_NOOP("Admin", "Options"));
  // Lines on details_ edit the record's own table; the signature and SMS below use options_, so
  // they are stored in the ProfileOptions detail.
  details_->Line(*details, "txtFileAs", "FileAs", QT_TRANSLATE_NOOP("Admin", "File As"), 100);
  details_->Line(*details, "txtFirstName", "FirstName", QT_TRANSLATE_NOOP("Admin", "First Name"), 50);
  details_->Line(*details, "txtLastName", "LastName", QT_TRANSLATE_NOOP("Admin", "Last Name"), 50);
  details_->Line(*details, "txtJobTitle", "JobTitle", QT_TRANSLATE_NOOP("Admin", "Job Title"), 255);
  details_->Line(*details, "txtOrganization", "Organization", QT_TRANSLATE_NOOP("Admin", "Organization"), 255);
  details_->Line(*contact, "txtEmail", "Email", QT_TRANSLATE_NOOP("Admin", "Email"), 255);
  details_->Line(*contact, "txtWorkPhone", "WorkPhone", QT_TRANSLATE_NOOP("Admin", "Work Phone"), 30);
  details_->Line(*contact, "txtHomePhone", "HomePhone", QT_TRANSLATE_NOOP("Admin", "Home Phone"), 30);
  details_->Line(*contact, "txtMobilePhone", "MobilePhone", QT_TRANSLATE_NOOP("Admin", "Mobile Phone"), 30);
  details_->Line(*contact, "txtFaxNumber", "FaxNumber", QT_TRANSLATE_NOOP("Admin", "Fax Number"), 30);
  details_->Memo(*contact, "txtAddress", "Address", QT_TRANSLATE_NOOP("Admin", "Address"))->setFixedHeight(60);
  options_->Memo(*options, "txtSignature", "Signature", QT_TRANSLATE_NOOP("Admin", "Signature"))->setFixedHeight(70);
  options_->Line(*options, "txtSMS", "SMS", QT_TRANSLATE_NOOP("Admin", "SMS"), 30,
                 QT_TRANSLATE_NOOP("Admin", "The email address to send messages to on your SMS gateway"));

  auto* page = new QWidget;
  page->setObjectName("tabProfile");
  auto* layout = new QGridLayout(page);
  // Row 0 holds the title across both columns, row 1 puts details beside contact info, row 2 spans
  // the options; the stretch on empty row 3 keeps them at the top, and equal column stretches
  // split the width evenly.
  layout->addWidget(captions_.Text(NewPageTitle(), QT_TRANSLATE_NOOP("Admin", "Your Profile")), 0, 0, 1, 2);
  layout->addWidget(details_group, 1, 0);
  layout->addWidget(contact_group, 1, 1);
  layout->addWidget(options_group, 2, 0, 1, 2);
  layout->setRowStretch(3, 1);
  layout->setColumnStretch(0, 1);
  layout->setColumnStretch(1, 1);
  return page;
}

QWidget* ProfileWindow::CustomizePage() {
  save_grids_->setObjectName("chkSaveGridCustomizations");
  poll_server_->setObjectName("chkPollServer");
  poll_interval_->setObjectName("ebCheckInterval");
  alert_sound_->setObjectName("ebAlertSound");
  old_style_dialogs_->setObjectName("chkOldStlyeDialogs");
  // Minutes, so 1 to 1440 is one minute up to one day; QSpinBox clamps any stored value outside
  // that range when ShowItem sets it.
  poll_interval_->setRange(1, 1440);
  captions_.Text(save_grids_, QT_TRANSLATE_NOOP("Admin", "Save grid customizations"));
  captions_.Text(poll_server_, QT_TRANSLATE_NOOP("Admin", "Poll server every"));
  captions_.Hint(poll_server_, QT_TRANSLATE_NOOP("Admin",
                                                 "Check this box if you want VEX Tray Agent to check for new "
                                                 "mail and alerts on your server periodically"));
  captions_.Hint(poll_interval_, QT_TRANSLATE_NOOP("Admin",
                                                   "This determines how often VEX Tray Agent will check for "
                                                   "new information on your VEX Server"));
  captions_.Hint(alert_sound_, QT_TRANSLATE_NOOP("Admin",
                                                 "If you want VEX Tray Agent to play a sound when new mail is "
                                                 "available on your VEX Server, you can provide the location "
                                                 "of an alert sound file (in WAV format) here"));
  captions_.Text(old_style_dialogs_, QT_TRANSLATE_NOOP("Admin",
                                                       "Old style dialogs (check this if you have trouble "
                                                       "saving file attachments or log files)"));

  auto* grids_group = captions_.Text(new QGroupBox, QT_TRANSLATE_NOOP("Admin", "Grids"));
  auto* grids = new QVBoxLayout(grids_group);
  // Each paragraph becomes a word-wrapped label of the Grids group.
  for (const char* text : {QT_TRANSLATE_NOOP("Admin",
                                             "By default, VEX Deskhub will save any customizations that you "
                                             "make to the grids (such as changing the sort order or "
                                             "grouping)."),
                           QT_TRANSLATE_NOOP("Admin",
                                             "You can disable this behavior (which will make the software run "
                                             "more quickly) or reset the grids so that these display "
                                             "information using the default views.")}) {
    auto* label = captions_.Text(new QLabel, text);
    label->setWordWrap(true);
    grids->addWidget(label);
  }
  auto* reset_grids = captions_.Text(new QPushButton, QT_TRANSLATE_NOOP("Admin", "Reset grids..."));
  reset_grids->setObjectName("btnResetGrids");
  auto* grid_controls = new QHBoxLayout;
  grid_controls->addWidget(save_grids_);
  grid_controls->addStretch();
  grid_controls->addWidget(reset_grids);
  grids->addLayout(grid_controls);

  auto* poll_group = captions_.Text(new QGroupBox, QT_TRANSLATE_NOOP("Admin", "Poll settings"));
  auto* poll = new QGridLayout(poll_group);
  auto* every = new QHBoxLayout;
  every->addWidget(poll_server_);
  every->addWidget(poll_interval_);
  every->addWidget(captions_.Text(new QLabel, QT_TRANSLATE_NOOP("Admin", "minutes")));
  every->addStretch();
  auto* browse_sound = new QPushButton("...");
  browse_sound->setFixedWidth(32);
  poll->addLayout(every, 0, 0, 1, 3);
  poll->addWidget(captions_.Text(new QLabel, QT_TRANSLATE_NOOP("Admin", "Alert Sound")), 1, 0);
  poll->addWidget(alert_sound_, 1, 1);
  poll->addWidget(browse_sound, 1, 2);

  auto* dialogs_group = captions_.Text(new QGroupBox, QT_TRANSLATE_NOOP("Admin", "Dialogs"));
  auto* dialogs = new QVBoxLayout(dialogs_group);
  dialogs->addWidget(old_style_dialogs_);

  auto* page = new QWidget;
  page->setObjectName("tabCustomize");
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(captions_.Text(NewPageTitle(), QT_TRANSLATE_NOOP("Admin", "Customization Options")));
  layout->addWidget(grids_group);
  layout->addWidget(poll_group);
  layout->addWidget(dialogs_group);
  layout->addStretch();

  // Resetting grids acts at once on the client settings, outside HasChanges and SaveItem.
  connect(reset_grids, &QPushButton::clicked, this, [this] { ListGrid::ResetAllLayouts(Access().Settings()); });
  connect(browse_sound, &QPushButton::clicked, this, [this] {
    // The style follows the box as ticked now, not the stored option, so the user can try the old
    // dialog before saving.
    const QFileDialog::Options style =
        old_style_dialogs_->isChecked() ? QFileDialog::DontUseNativeDialog : QFileDialog::Options();
    const QString file = QFileDialog::getOpenFileName(this, tr("Alert Sound"), alert_sound_->text(),
                                                      tr("Wave files (*.wav)"), nullptr, style);
    // A cancelled dialog returns an empty name, which leaves the typed path as it was.
    if (!file.isEmpty()) alert_sound_->setText(file);
  });
  return page;
}

// Values go in LocalOptions' declaration order; since its last two members are both bool, swapping
// those members would still compile and mix them up here.
LocalOptions ProfileWindow::ShownOptions() const {
  return {poll_server_->isChecked(), poll_interval_->value(), alert_sound_->text(), save_grids_->isChecked(),
          old_style_dialogs_->isChecked()};
}

// Changed when the record has edits or any of the five shown options differs from the stored ones,
// read afresh on each call; a stored interval the spin box had to clamp therefore counts as a
// change.
bool ProfileWindow::HasChanges() const {
  return RecordWindow::HasChanges() || ShownOptions() != ReadLocalOptions(Access().Settings());
}

// The window's caption is the record's File As, or the generic title while it is empty.
QString ProfileWindow::Caption() const {
  const QString file_as = FieldText(Item().Table(), "FileAs");
  return file_as.isEmpty() ? tr("Your Profile") : file_as;
}

// details_ and options_ show the record's table and detail, then the options come from the client
// settings; HasChanges compares against these same sources.
void ProfileWindow::ShowItem() {
  details_->Show();
  options_->Show();
  const LocalOptions stored = ReadLocalOptions(Access().Settings());
  poll_server_->setChecked(stored.poll_server);
  poll_interval_->setValue(stored.poll_interval);
  alert_sound_->setText(stored.alert_sound);
  save_grids_->setChecked(stored.save_grid_customizations);
  old_style_dialogs_->setChecked(stored.old_style_dialogs);
}

// The local options follow the server's record: a refused save leaves them as they were.
bool ProfileWindow::SaveItem() {
  // An unchanged record is not sent at all, so saving only local options makes no server call.
  if (Item().HasChanges()) {
    if (!Item().Save()) return false;
    // The contacts speaker is told only after a save the server accepted.
    desk_.lists.Speaker("spkContacts").Speak();
  }
  // Written on every successful save, whether or not the options changed.
  WriteLocalOptions(Access().Settings(), ShownOptions());
  return true;
}

void ProfileWindow::ChangePassword() {
  // The message appears only when the dialog reports success; a cancelled or failed change shows
  // nothing here.
  if (ChangePasswordDialog::Execute(Access(), desk_.check, this))
    Prompts().ShowMessage(tr("Password changed successfully"));
}

QString ProfileWindow::ItemReport() const {
  const data::ClientTable& profile = Item().Table();
  // Titled by first and last name, trimmed so a missing part leaves no stray space: "Ann" and ""
  // give "Ann", and both empty give an empty title.
  RecordReport report((FieldText(profile, "FirstName") + ' ' + FieldText(profile, "LastName")).trimmed());
  report.Group(tr("General Information"));
  // Captions are marked for translation where listed and translated by Text when written; only
  // table fields are reported, not the signature or SMS.
  for (const auto& [caption, field] : {std::pair{QT_TRANSLATE_NOOP("Admin", "File As"), "FileAs"},
                                       {QT_TRANSLATE_NOOP("Admin", "First Name"), "FirstName"},
                                       {QT_TRANSLATE_NOOP("Admin", "Last Name"), "LastName"},
                                       {QT_TRANSLATE_NOOP("Admin", "Job Title"), "JobTitle"},
                                       {QT_TRANSLATE_NOOP("Admin", "Organization"), "Organization"}})
    report.Value(Text("Admin", caption), FieldText(profile, field));
  report.Group(tr("Contact Information"));
  for (const auto& [caption, field] : {std::pair{QT_TRANSLATE_NOOP("Admin", "Email"), "Email"},
                                       {QT_TRANSLATE_NOOP("Admin", "Work Phone"), "WorkPhone"},
                                       {QT_TRANSLATE_NOOP("Admin", "Home Phone"), "HomePhone"},
                                       {QT_TRANSLATE_NOOP("Admin", "Mobile Phone"), "MobilePhone"},
                                       {QT_TRANSLATE_NOOP("Admin", "Fax Number"), "FaxNumber"},
                                       {QT_TRANSLATE_NOOP("Admin", "Address"), "Address"}})
    report.Value(Text("Admin", caption), FieldText(profile, field));
  return report.Html();
}

void ProfileWindow::showEvent(QShowEvent* event) {
  // Every show starts on the profile page, before the base class handles the event.
  pages_->ShowPage(0);
  RecordWindow::showEvent(event);
}

void ProfileWindow::Retranslate() {
  details_->Retranslate();
  options_->Retranslate();
  captions_.Retranslate();
  // Indexes follow the order the constructor added the pages; the second page's tab reads Advanced
  // while its title reads Customization Options.
  pages_->SetCaption(0, tr("Profile"));
  pages_->SetCaption(1, tr("Advanced"));
  reset_password_->setText(tr("Reset Password"));
  reset_password_->setToolTip(tr("Change your password"));
  // The base class follows, after this window's own captions are set.
  RecordWindow::Retranslate();
}

}  // namespace vex::client
