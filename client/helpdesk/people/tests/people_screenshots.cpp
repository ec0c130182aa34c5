/*
 * Renders screenshots of the people windows for a logged-on session. AddSamples writes customers,
 * calls, a shared project with tasks, and an appointment through the session's SQL, and returns
 * their ids in Samples. Each scene opens one window by id, saves one image per page with a suffix
 * naming the language, and closes it. PeopleScreenshots runs the scenes in a fixed order. It
 * registers the windows first, sets a euro currency just before the two cost scenes and clears it
 * afterwards, and switches to French for the "-fr" images before restoring English.
 */
#include "client/helpdesk/people/tests/people_screenshots.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <memory>
#include <stdexcept>
#include <string>

#include "client/helpdesk/helpcalls/customer_wizard.h"
#include "client/helpdesk/people/appointment_window.h"
#include "client/helpdesk/people/contact_type_dialog.h"
#include "client/helpdesk/people/contact_window.h"
#include "client/helpdesk/people/list_lookup_box.h"
#include "client/helpdesk/people/organization_merge.h"
#include "client/helpdesk/people/organization_window.h"
#include "client/helpdesk/people/people_windows.h"
#include "client/helpdesk/people/project_window.h"
#include "client/helpdesk/people/share_page.h"
#include "client/helpdesk/people/task_window.h"
#include "client/shell/lists/tests/local_zone.h"
#include "client/shell/windows/language.h"
#include "client/shell/windows/navigated_pages.h"

namespace vex::client::testing {
namespace {

// The window a static Open function answered; a refused read ends the run.
template <class W>
W& Opened(W* window) {
  // A null window from Open throws with the window's class name, so the run stops and says which
  // window failed.
  if (window == nullptr) throw std::runtime_error(std::string("the server refused ") + W::staticMetaObject.className());
  return *window;
}

// Each id stays 0 until AddSamples fills it.
struct Samples {
  std::int32_t contact = 0;
  std::int32_t organization = 0;
  std::int32_t project = 0;
  std::int32_t task = 0;
  std::int32_t appointment = 0;
};

// A customer and her organisation with a few help calls, a project of three tasks shared with a
// group, and an appointment.
Samples AddSamples(ScreenshotSession& session) {
  Samples samples;
  // The administrator's profile id is used as owner and assignee throughout.
  const std::string me = session.Sql("SELECT ProfileId FROM qmUserConfigs WHERE UserName = 'Admin'");
  samples.organization = std::stoi(session.Sql(
      "INSERT INTO qmOrganizations (Description, IsCustomer, IsVendor, GeneralEmail, SupportEmail, GeneralPhone, "
      "SupportPhone, WebSite, Address) VALUES ('Harbour Freight Ltd', 1, 1, 'info@harbourfreight.example.org', "
      "'support@harbourfreight.example.org', '+44 117 496 0100', '+44 117 496 0199', "
      "'https://harbourfreight.example.org', '4 Dock Road\nBristol BS1 6XN') RETURNING Id"));
  // These extra organisations are not kept in Samples; they only fill the organisation lists.
  session.Sql("INSERT INTO qmOrganizations (Description) VALUES ('Harbor Freight'), ('Quayside Storage') RETURNING Id");
  samples.contact = std::stoi(session.Sql(
      "INSERT INTO qmContacts (OwnerId, IsCustomer, FileAs, FirstName, LastName, JobTitle, Organization, Email, "
      "WorkPhone, MobilePhone, Address, CustomerAutoPriority) VALUES (" +
      me +
      ", 1, 'Dora Marsh', 'Dora', 'Marsh', 'Office manager', 'Harbour Freight Ltd', "
      "'dora.marsh@harbourfreight.example.org', '+44 117 496 0123', '+44 7700 900123', "
      "'4 Dock Road\nBristol BS1 6XN', 2) RETURNING Id"));
  const std::string contact = std::to_string(samples.contact);
  // The contact gets three calls, two closed and one open, so its history shows both states.
  session.Sql(
      "INSERT INTO qmHelpcalls (Subject, DateOpened, Status, Priority, Closed, DateClosed, AssignedToId, CustomerId, "
      "CustomerType) VALUES "
      "('Printer on the first floor jams', timestamp '2026-11-02 09:14', 2, 3, 1, timestamp '2026-11-02 15:40', " +
      me + ", " + contact + ", 'qmContacts'), ('New starter needs a laptop', timestamp '2026-11-20 11:02', 2, 2, 1, " +
      "timestamp '2026-11-24 10:00', " + me + ", " + contact + ", 'qmContacts'), " +
      "('Cannot open the shared calendar', timestamp '2026-12-14 08:47', 0, 1, 0, NULL, " + me + ", " + contact +
      ", 'qmContacts') RETURNING Id");
  // One call is filed under the organisation, so its activity page has a row.
  session.Sql("INSERT INTO qmHelpcalls (Subject, DateOpened, Status, CustomerId, CustomerType) VALUES "
              "('Warehouse scanner offline', timestamp '2026-12-10 14:20', 1, " +
              std::to_string(samples.organization) + ", 'qmOrganizations') RETURNING Id");
  samples.project = std::stoi(session.Sql("INSERT INTO qmProjects (OwnerId, IsPublic, ProjectName, Deadline) VALUES (" +
                                          me + ", 0, 'Office move', CURRENT_DATE + 60) RETURNING Id"));
  const std::string project = std::to_string(samples.project);
  // The administrator joins a new group, and the project is shared with that group with edit
  // rights (ViewOnly 0), which gives the shares page an entry.
  const std::string team =
      session.Sql("INSERT INTO qmGroups (GroupName) VALUES ('Office move team') RETURNING Id");
  session.Sql("INSERT INTO qmGroupUsers (GroupId, UserId) VALUES (" + team + ", " + me + ") RETURNING Id");
  session.Sql("INSERT INTO qmGroupItems (ItemType, ItemId, GroupId, ViewOnly) VALUES ('qmProjects', " + project +
              ", " + team + ", 0) RETURNING Id");
  // Started tasks, so that the project's Active filter shows them, and one done.
  samples.task = std::stoi(session.Sql(
      "INSERT INTO qmTasks (OwnerId, AssignedToId, Description, ProjectId, IsPublic, InheritsPermissions, Priority, "
      "StartDate, DueDate, Completed, EndDate, EstimatedCost, Notes, Scheduled, Revised, ElapsedTime) VALUES (" +
      me + ", " + me + ", 'Book the removal van', " + project +
      ", 1, 1, 2, CURRENT_DATE - 7, CURRENT_DATE + 14, 0, NULL, 450, 'Two vans for the Friday; quotes from three "
      "firms.', 120, 150, 45), (" +
      me + ", " + me + ", 'Pack the server room', " + project +
      ", 1, 1, 3, CURRENT_DATE - 1, CURRENT_DATE + 45, 0, NULL, 0, NULL, 480, 480, 0), (" + me + ", " + me +
      ", 'Label the desks', " + project +
      ", 1, 1, 4, CURRENT_DATE - 20, CURRENT_DATE - 10, 1, CURRENT_DATE - 12, 0, NULL, 60, 90, 90) RETURNING Id"));
  samples.appointment = std::stoi(session.Sql(
      "INSERT INTO qmAppointments (OwnerId, Description, Location, StartDate, EndDate, Reminder, Notice, Notes) "
      "VALUES (" +
      me +
      ", 'Walk-through of the new office', '4 Dock Road, second floor', timestamp '2027-01-14 10:00', "
      "timestamp '2027-01-14 11:30', 1, 30, 'Bring the floor plans.') RETURNING Id"));
  return samples;
}

void ContactScenes(ScreenshotSession& session, Desk& desk, const Samples& samples, const QString& suffix) {
  ContactWindow* contact = &Opened(ContactWindow::Open(desk, samples.contact));
  session.Save(*contact, "contact-details" + suffix);
  contact->show();
  // Row 1 of the navigation list is the activity page, saved as the second image.
  contact->Pages()->Navigation()->setCurrentRow(1);
  session.Save(*contact, "contact-activity" + suffix);
  contact->close();
}

void TaskScenes(ScreenshotSession& session, Desk& desk, const Samples& samples, const QString& suffix) {
  TaskWindow* task = &Opened(TaskWindow::Open(desk, samples.task));
  session.Save(*task, "task-details" + suffix);
  task->show();
  task->Pages()->Navigation()->setCurrentRow(1);
  session.Save(*task, "task-shares" + suffix);
  task->close();
}

// A task due on the day whose midnight the zone's clock skips (Beirut goes from 23:59 to 01:00 on
// 29 March 2026), opened in that zone: the day shows as it is stored.
void SkippedMidnightScene(ScreenshotSession& session, Desk& desk, const QString& suffix) {
  // The zone object lives until the function returns, so it spans the opening and saving of the
  // window.
  const LocalZone beirut("Asia/Beirut");
  const std::string me = session.Sql("SELECT ProfileId FROM qmUserConfigs WHERE UserName = 'Admin'");
  const std::int32_t id =
      std::stoi(session.Sql("INSERT INTO qmTasks (OwnerId, Description, StartDate, DueDate, Priority) VALUES (" + me +
                            ", 'Swap the UPS batteries', '2026-03-29 00:00', '2026-03-29 00:00', 1) RETURNING Id"));
  TaskWindow* task = &Opened(TaskWindow::Open(desk, id));
  session.Save(*task, "date-skipped-midnight" + suffix);
  task->close();
  // The task is deleted once saved, so a second run inserts it afresh and other scenes never list
  // it.
  session.Sql("DELETE FROM qmTasks WHERE Id = " + std::to_string(id) + " RETURNING Id");
}

// The server's default currency, as an administrator sets it in the System Settings window; the
// desk reads its symbol again.
void SetDefaultCurrency(Desk& desk, const std::string& code, const std::string& symbol) {
  std::unique_ptr<contract::TSystemSettings> settings;
  // A failed read or an empty result stops the run; the settings are then changed in place and
  // written back whole.
  if (desk.access.Service().GetSystemSettings(desk.access.Token(), settings) != contract::TResultCode::VEX_RESULT_OK ||
      !settings)
    throw std::runtime_error("the system settings were not read");
  settings->DefaultCurrency = code;
  settings->CurrencySymbol = symbol;
  if (desk.access.Service().SetSystemSettings(desk.access.Token(), settings.get()) != contract::TResultCode::VEX_RESULT_OK)
    throw std::runtime_error("the system settings were not saved");
  // The desk's cached system info is dropped, so windows opened later read the new currency
  // symbol.
  desk.services.ForgetSystemInfo();
}

// A task's estimated cost with the server's "Currency Symbol" €, where the language writes it.
void CostInEurosScene(ScreenshotSession& session, Desk& desk, const Samples& samples, const QString& suffix) {
  // This is the same sample task as TaskScenes, whose estimated cost is 450, now shown with the
  // currency set just before.
  TaskWindow* task = &Opened(TaskWindow::Open(desk, samples.task));
  session.Save(*task, "cost-in-euros" + suffix);
  task->close();
}

void AppointmentScene(ScreenshotSession& session, Desk& desk, const Samples& samples, const QString& suffix) {
  AppointmentWindow* appointment = &Opened(AppointmentWindow::Open(desk, samples.appointment));
  session.Save(*appointment, "appointment-details" + suffix);
  appointment->close();
}

void OrganizationScenes(ScreenshotSession& session, Desk& desk, const Samples& samples) {
  // The kind dialog is built with Contact preselected and saved without running it modally.
  ContactTypeDialog kinds(desk.access, ContactTypeDialog::kContact);
  session.Save(kinds, "contact-type-wizard");
  OrganizationWindow* organization = &Opened(OrganizationWindow::Open(desk, samples.organization));
  session.Save(*organization, "organization-details");
  organization->show();
  organization->Pages()->Navigation()->setCurrentRow(1);
  session.Save(*organization, "organization-activity");
  organization->close();

  CustomerWizard wizard(desk, {"Sam Pike", "Quayside Storage", "sam.pike@quayside.example.org", "+44 117 496 0456"});
  session.Save(wizard, "customer-wizard-type");
  wizard.show();
  // Next moves the wizard from the kind page to the details page for the second image.
  wizard.Next();
  session.Save(wizard, "customer-wizard-details");

  // The organisation list is loaded before the wizard is built, and the target box is set to show
  // the sample organisation.
  desk.lists.List("refOrganizations").Subscriber().EnsureLoaded();
  OrganizationMergeWizard merge(desk);
  merge.Target()->ShowKey(samples.organization);
  session.Save(merge, "merge-organizations-choice");
}

void ProjectScenes(ScreenshotSession& session, Desk& desk, const Samples& samples) {
  ProjectWindow* project = &Opened(ProjectWindow::Open(desk, samples.project));
  auto* activity = project->findChild<QComboBox*>("cboActivity");
  // The activity filter is set to all, and the filter button applies it, so the completed task
  // appears alongside the started ones.
  activity->setCurrentIndex(activity->findData(static_cast<int>(contract::TActivityFilter::aftAll)));
  project->findChild<QPushButton*>("btnFilter")->click();
  session.Save(*project, "project-details");
  project->show();
  project->Pages()->Navigation()->setCurrentRow(1);
  session.Save(*project, "project-shares");
  project->close();
}

}  // namespace

void PeopleScreenshots(ScreenshotSession& session) {
  Desk& desk = session.LoggedOnDesk();
  RegisterPeopleWindows(desk);
  const Samples samples = AddSamples(session);
  ContactScenes(session, desk, samples, "");
  OrganizationScenes(session, desk, samples);
  ProjectScenes(session, desk, samples);
  TaskScenes(session, desk, samples, "");
  SkippedMidnightScene(session, desk, "");
  AppointmentScene(session, desk, samples, "");
  SetDefaultCurrency(desk, "EUR", "\u20ac");
  CostInEurosScene(session, desk, samples, "");
  // After the language switch the cost scene is saved again under "-fr" before the currency is
  // cleared.
  SetLanguage(session.Client().settings, kFrench);
  CostInEurosScene(session, desk, samples, "-fr");
  SetDefaultCurrency(desk, "", "");
  ContactScenes(session, desk, samples, "-fr");
  TaskScenes(session, desk, samples, "-fr");
  SkippedMidnightScene(session, desk, "-fr");
  AppointmentScene(session, desk, samples, "-fr");
  SetLanguage(session.Client().settings, kEnglish);
  // Pending deferred deletions are processed, so windows closed by the scenes are destroyed before
  // the caller continues.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace vex::client::testing
