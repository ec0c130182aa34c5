/*
 * Seeds help calls directly with SQL, then opens them in HelpcallWindow and saves screenshots
 * under fixed names. HelpcallScreenshots sets the order: it registers the openers, seeds two
 * calls, and captures the scenes in English. It then captures them again in French with a "-fr"
 * suffix and switches back to English. The mail-and-save scene runs last because it saves a new
 * status onto the same sample call that the earlier scenes show.
 */
#include "client/helpdesk/helpcalls/tests/helpcall_screenshots.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTextEdit>

#include "client/helpdesk/helpcalls/helpcall_window.h"
#include "client/helpdesk/helpcalls/helpcall_windows.h"
#include "client/helpdesk/mail/composer_window.h"
#include "client/shell/windows/tests/shown_window.h"
#include "client/shell/windows/language.h"

namespace vex::client::testing {
namespace {

// A laptop that will not start, reported by a customer of the address book, with the machine and
// the follow-up task it refers to.
std::int32_t AddSampleCall(ScreenshotSession& session) {
  // Sql returns the first value as text, so each RETURNING Id comes back as a string that is
  // spliced into later statements.
  const std::string customer = session.Sql(
      "INSERT INTO qmContacts (FileAs, FirstName, LastName, Organization, Email, WorkPhone, IsCustomer) VALUES "
      "('Ann Baker', 'Ann', 'Baker', 'Northwind Traders', 'ann.baker@northwind.example.org', '+44 20 7946 0102', 1) "
      "RETURNING Id");
  const std::string category = session.Sql("INSERT INTO qmCategories (Category) VALUES ('Laptops') RETURNING Id");
  // The profile of the 'Admin' user is both the call's assignee and the task's owner.
  const std::string technician = session.Sql("SELECT ProfileId FROM qmUserConfigs WHERE UserName = 'Admin'");
  // The call copies the contact's name, company, email and phone into its own columns, and
  // CustomerType 'qmContacts' with CustomerId ties it to that contact row.
  const std::string call = session.Sql(
      "INSERT INTO qmHelpcalls (DateOpened, AssignedToId, CategoryId, Subject, Status, Priority, Details, CustomerId, "
      "CustomerType, CustomerName, CustomerCompany, CustomerEmail, CustomerPhone, PreferedResponseMethod) VALUES "
      "(LOCALTIMESTAMP - interval '2 hours', " + technician + ", " + category +
      ", 'Laptop does not start after the update', 2, 2, 'The laptop shows a black screen after last night''s "
      "update. The power light is on; the disk light stays off.\nNeeded for the board meeting at 3 pm.', " +
      customer + ", 'qmContacts', 'Ann Baker', 'Northwind Traders', 'ann.baker@northwind.example.org', "
      "'+44 20 7946 0102', 1) RETURNING Id");
  const std::string machine = session.Sql("INSERT INTO qmMachines (MachineName) VALUES ('NW-LT-0142') RETURNING Id");
  const std::string task = session.Sql(
      "INSERT INTO qmTasks (OwnerId, Description) VALUES (" + technician +
      ", 'Reinstall the graphics driver on NW-LT-0142') RETURNING Id");
  // Each reference is stored as two rows, call to item and item to call, so the link can be
  // followed from both sides.
  for (const auto& [id, type] : {std::pair{machine, "qmMachines"}, {task, "qmTasks"}}) {
    session.Sql("INSERT INTO qmReferences (ItemId, ItemType, RefId, RefType) VALUES (" + call + ", 'qmHelpcalls', " +
                id + ", '" + type + "'), (" + id + ", '" + type + "', " + call + ", 'qmHelpcalls')");
  }
  // The call's id is returned as a number for HelpcallWindow::Open.
  return std::stoi(call);
}

// A call assigned to a user whom his help-desk right was taken from: no longer a technician.
std::int32_t AddCallOfAnUnlistedTechnician(ScreenshotSession& session) {
  ServedServer& server = session.Server();
  // The user is created through the server's service with calendar access only, so he is a real
  // user without the help-desk module; CreateUser writes the new id into id.
  contract::TUser user;
  user.UserName = "dlane";
  user.Email = "dlane@northwind.example.org";
  user.Access->AddItem(contract::TModuleCode::modCalendar);
  bool mailed = false;
  std::int32_t id = 0;
  server.Service().CreateUser(server.AdminToken(), &user, mailed, id);
  // The contact row with the user's id is given a readable name for the assignee box to show.
  session.Sql("UPDATE qmContacts SET FileAs = 'Dan Lane', FirstName = 'Dan', LastName = 'Lane' WHERE Id = " +
              std::to_string(id));
  return std::stoi(session.Sql(
      "INSERT INTO qmHelpcalls (DateOpened, AssignedToId, Subject, Status, Priority, CustomerName) VALUES "
      "(LOCALTIMESTAMP - interval '3 days', " + std::to_string(id) +
      ", 'Projector in room 4 flickers', 2, 3, 'Ann Baker') RETURNING Id"));
}

void CallScenes(ScreenshotSession& session, Desk& desk, std::int32_t call, const QString& suffix) {
  HelpcallWindow* window = HelpcallWindow::Open(desk, call);
  // Open yields null when the call cannot be shown, and the exception ends the whole screenshot
  // run.
  if (window == nullptr) throw std::runtime_error("the sample help call did not open");
  // The details page is captured as the window opens; the activity page is captured only after
  // show() and ShowPage.
  session.Save(*window, "helpcall-details" + suffix);
  window->show();
  window->ShowPage(HelpcallWindow::kActivityPage);
  session.Save(*window, "helpcall-activity" + suffix);
  window->close();
}

// The call after the technician sent its customer a mail from its window and then chose
// "Awaiting Helpdesk": the save is taken, and the call shows the status chosen.
void CallSavedAfterMailScene(ScreenshotSession& session, Desk& desk, std::int32_t call) {
  // A QPointer lets the check after the save tell whether the window was deleted.
  QPointer<HelpcallWindow> window = HelpcallWindow::Open(desk, call);
  if (window == nullptr) throw std::runtime_error("the sample help call did not open");
  window->show();
  window->ShowPage(HelpcallWindow::kActivityPage);
  // New Message opens a composer window, which ShownWindow then finds among the shown windows.
  window->findChild<QAction*>("actNewMessage")->trigger();
  QPointer<ComposerWindow> composer = ShownWindow<ComposerWindow>();
  if (composer == nullptr) throw std::runtime_error("the mail of the call did not open");
  composer->findChild<QLineEdit*>("txtSubject")->setText("Your laptop");
  composer->Body()->textCursor().insertText("Hello Ann,\n\ncould you bring the laptop to the desk at noon?\n");
  if (!composer->Send()) throw std::runtime_error("the mail of the call was not sent");
  window->ShowPage(HelpcallWindow::kDetailsPage);
  auto* status = window->findChild<QComboBox*>("cboStatus");
  const int chosen = status->findText("Awaiting Helpdesk");
  status->setCurrentIndex(chosen);
  // setCurrentIndex does not emit activated, so the signal is emitted by hand for the window to
  // treat the status as the user's choice.
  emit status->activated(chosen);
  window->SaveAndCloseAction()->trigger();
  // Running the deferred deletes frees a window that closed after a successful save; if the
  // pointer is still set, the save was refused.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  if (window) throw std::runtime_error("the call was not saved after its mail");
  // Opening the call again reads it from the server, so the screenshot shows the saved status.
  window = HelpcallWindow::Open(desk, call);
  if (window == nullptr) throw std::runtime_error("the saved help call did not open");
  session.Save(*window, "call-saved-after-mail");
  window->close();
}

}  // namespace

void UnlistedTechnicianScene(ScreenshotSession& session, Desk& desk, std::int32_t call, const QString& suffix) {
  HelpcallWindow* window = HelpcallWindow::Open(desk, call);
  if (window == nullptr) throw std::runtime_error("the call of an unlisted technician did not open");
  session.Save(*window, "helpcall-unlisted-technician" + suffix);
  window->close();
}

void HelpcallScreenshots(ScreenshotSession& session) {
  Desk& desk = session.LoggedOnDesk();
  RegisterHelpcallWindows(desk);
  const std::int32_t call = AddSampleCall(session);
  const std::int32_t unlisted = AddCallOfAnUnlistedTechnician(session);
  CallScenes(session, desk, call, "");
  UnlistedTechnicianScene(session, desk, unlisted, "");
  // The same scenes are captured again in French; the suffix keeps their files apart from the
  // English ones.
  SetLanguage(session.Client().settings, kFrench);
  CallScenes(session, desk, call, "-fr");
  UnlistedTechnicianScene(session, desk, unlisted, "-fr");
  SetLanguage(session.Client().settings, kEnglish);
  // Frees the windows closed by the earlier scenes before the last scene opens the call again.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  CallSavedAfterMailScene(session, desk, call);
}

}  // namespace vex::client::testing
