#include "client/helpdesk/helpcalls/tests/helpcall_screenshots.h"

#include <QApplication>

#include "client/helpdesk/helpcalls/helpcall_window.h"
#include "client/helpdesk/helpcalls/helpcall_windows.h"
#include "client/shell/windows/language.h"

namespace vex::client::testing {
namespace {

// A laptop that will not start, reported by a customer of the address book, with the machine and
// the follow-up task it refers to.
std::int32_t AddSampleCall(ScreenshotSession& session) {
  const std::string customer = session.Sql(
      "INSERT INTO qmContacts (FileAs, FirstName, LastName, Organization, Email, WorkPhone, IsCustomer) VALUES "
      "('Ann Baker', 'Ann', 'Baker', 'Northwind Traders', 'ann.baker@northwind.example.org', '+44 20 7946 0102', 1) "
      "RETURNING Id");
  const std::string category = session.Sql("INSERT INTO qmCategories (Category) VALUES ('Laptops') RETURNING Id");
  const std::string technician = session.Sql("SELECT ProfileId FROM qmUserConfigs WHERE UserName = 'Admin'");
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
  for (const auto& [id, type] : {std::pair{machine, "qmMachines"}, {task, "qmTasks"}}) {
    session.Sql("INSERT INTO qmReferences (ItemId, ItemType, RefId, RefType) VALUES (" + call + ", 'qmHelpcalls', " +
                id + ", '" + type + "'), (" + id + ", '" + type + "', " + call + ", 'qmHelpcalls')");
  }
  return std::stoi(call);
}

void CallScenes(ScreenshotSession& session, Desk& desk, std::int32_t call, const QString& suffix) {
  HelpcallWindow* window = HelpcallWindow::Open(desk, call);
  if (window == nullptr) throw std::runtime_error("the sample help call did not open");
  session.Save(*window, "helpcall-details" + suffix);
  window->show();
  window->ShowPage(HelpcallWindow::kActivityPage);
  session.Save(*window, "helpcall-activity" + suffix);
  window->close();
}

}  // namespace

void HelpcallScreenshots(ScreenshotSession& session) {
  Desk& desk = session.LoggedOnDesk();
  RegisterHelpcallWindows(desk);
  const std::int32_t call = AddSampleCall(session);
  CallScenes(session, desk, call, "");
  SetLanguage(session.Client().settings, kFrench);
  CallScenes(session, desk, call, "-fr");
  SetLanguage(session.Client().settings, kEnglish);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace vex::client::testing
