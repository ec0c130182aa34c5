/*
 * Drives the machine windows against a served server and saves screenshots of them.
 * MachineScreenshots registers the windows and calls AddSamples to post three machines and raise
 * alerts. Each scene then opens a window through the desk's openers, saves it and closes it, first
 * in English and then in French with the "-fr" suffix. The scenes read the ids AddSamples returns,
 * so it must run first. Modal boxes and pickers block the call that opens them, so the scenes that
 * meet one poll QApplication::activeModalWidget every 20 ms from a timer and save the box from
 * there.
 */
#include "client/inventory/machines/tests/machine_screenshots.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <stdexcept>

#include "client/inventory/machines/alert_handlers_window.h"
#include "client/inventory/machines/alert_window.h"
#include "client/inventory/machines/device_window.h"
#include "client/inventory/machines/machine_window.h"
#include "client/inventory/machines/machine_windows.h"
#include "client/inventory/machines/pickers.h"
#include "client/inventory/machines/software_install_window.h"
#include "client/inventory/machines/tests/machine_samples.h"
#include "client/shell/windows/language.h"
#include "client/shell/windows/tests/shown_window.h"

namespace vex::client::testing {
namespace {

struct Samples {
  std::int32_t machine;    // this machine
  std::int32_t reception;  // a made-up machine with an alert and every kind of component
  // The reception machine's alert of type 1, raised by the second post that added a program.
  std::int32_t alert;
  std::int32_t memory_alert;  // the reception machine's memory grew
};

// This machine with a few asset details, a second machine whose new program and larger memory
// raised alerts, and a handled alert of a third, so that the handlers list one rule.
Samples AddSamples(ScreenshotSession& session) {
  ServedServer& server = session.Server();
  // The snapshot posted here is the machine most scenes show.
  const std::int32_t machine = PostAudit(server, *ThisMachineSnapshot());
  session.Sql(
      "UPDATE qmMachines SET Tag = 'NW-0042', Description = 'Service desk workstation', SerialNumber = "
      "'CZC8127XQ4', OrderNumber = 'PO-2026-118', Cost = 849, Currency = 'GBP', WarrantyDetails = '3 years on site', "
      "Notes = 'Second screen on the left arm.' WHERE Id = " +
      std::to_string(machine));
  // Posted twice: the second post, with more memory and one more program, is what raises the
  // reception machine's alerts.
  auto audit = SampleAudit("reception-pc", 12);
  audit->TotalPhysicalMemory = 25274486784;
  const std::int32_t reception = PostAudit(server, *audit);
  audit->TotalPhysicalMemory = 26348228608;
  contract::TSoftwareInstall& added = audit->Software->Add();
  added.WmiId = "vlc:amd64";
  added.Description = "vlc";
  added.SpecificVersion = "3.0.21";
  PostAudit(server, *audit);
  auto lab = SampleAudit("lab-pc-07", 3);
  const std::int32_t lab_machine = PostAudit(server, *lab);
  // The lab machine's clock is changed between its two posts, raising an alert that is then
  // handled with ignore.
  lab->Processors->GetItem(0)->MaxClockSpeed = 3600;
  PostAudit(server, *lab);
  const std::string changed =
      session.Sql("SELECT min(Id) FROM qmAlerts WHERE MachineId = " + std::to_string(lab_machine));
  server.Service().HandleAlert(server.AdminToken(), std::stoi(changed), contract::TAlertAction::alhIgnore);
  // Takes the lowest alert id of the given type on the reception machine.
  const auto alert_of = [&](int type) {
    return std::stoi(session.Sql("SELECT min(Id) FROM qmAlerts WHERE MachineId = " + std::to_string(reception) +
                                 " AND AlertType = " + std::to_string(type)));
  };
  return {machine, reception, alert_of(1), alert_of(17)};
}

template <class W>
W* Shown() {
  // Any visible window of type W; if none, the error names the class through its meta-object.
  if (W* window = ShownWindow<W>()) return window;
  throw std::runtime_error(std::string("no window ") + W::staticMetaObject.className());
}

// A device of the type, on this machine when it has one.
std::int32_t DeviceOf(ScreenshotSession& session, const Samples& samples, const std::string& type) {
  // Both machines are searched; ORDER BY MachineId = machine DESC puts this machine's devices
  // first, and Id picks one among them.
  const std::string machines = std::to_string(samples.machine) + ", " + std::to_string(samples.reception);
  return std::stoi(session.Sql("SELECT Id FROM qmPNPDevices WHERE DeviceType = '" + type + "' AND MachineId IN (" +
                               machines + ") ORDER BY MachineId = " + std::to_string(samples.machine) +
                               " DESC, Id LIMIT 1"));
}

void MachineScenes(ScreenshotSession& session, Desk& desk, const Samples& samples, const QString& suffix) {
  desk.openers.Open("qmMachines", samples.machine);
  MachineWindow* window = MachineWindow::Showing(samples.machine);
  if (window == nullptr) throw std::runtime_error("the machine window did not open");
  const std::pair<MachineWindow::Page, const char*> pages[] = {{MachineWindow::kGeneral, "general"},
                                                               {MachineWindow::kFinancials, "financials"},
                                                               {MachineWindow::kOperatingSystem, "operating-system"},
                                                               {MachineWindow::kSystemInfo, "system-info"},
                                                               {MachineWindow::kComponents, "components"},
                                                               {MachineWindow::kSoftware, "software"},
                                                               {MachineWindow::kActivity, "activity"}};
  for (const auto& [page, name] : pages) {
    // With a suffix, only the General and Components pages are saved.
    if (!suffix.isEmpty() && page != MachineWindow::kGeneral && page != MachineWindow::kComponents) continue;
    window->show();
    window->GoTo(page);
    session.Save(*window, QString("machine-details-") + name + suffix);
  }
  window->close();
}

// A payment amount refused where it was typed with its reason: one the language does not write,
// "1.300,50" in English, and in French, where that is 1300.50, "1,300.50"; and in French "1.300",
// which reads as 1300 and as 1,3.
void MoneyRefusedScene(ScreenshotSession& session, Desk& desk, const Samples& samples, const QString& name,
                       const char* typed) {
  desk.openers.Open("qmMachines", samples.machine);
  MachineWindow* window = MachineWindow::Showing(samples.machine);
  if (window == nullptr) throw std::runtime_error("the machine window did not open");
  window->show();
  window->GoTo(MachineWindow::kFinancials);
  auto* cost = window->findChild<QLineEdit*>("txtCost");
  // Focus and select-all first, so the typed keys replace the amount shown.
  cost->setFocus();
  cost->selectAll();
  QTest::keyClicks(cost, typed);
  // Return opens a refusal box that blocks keyClick until closed; the timer saves and closes that
  // box, letting keyClick return.
  bool refused = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* box = QApplication::activeModalWidget();
    if (box == nullptr) return;
    poll.stop();
    session.SaveUnder(*window, *box, name);
    refused = true;
    box->close();
  });
  poll.start(20);
  QTest::keyClick(cost, Qt::Key_Return);
  // No box means the amount was taken where it should have been refused, so the scene fails.
  if (!refused) throw std::runtime_error(std::string("the payment amount took ") + typed);
  // Esc puts the stored amount back, so closing the window has no edit to ask about.
  QTest::keyClick(cost, Qt::Key_Escape);  // the amount held again, nothing to save
  window->close();
}

void ComponentScenes(ScreenshotSession& session, Desk& desk, const Samples& samples, const QString& suffix) {
  const std::pair<const char*, const char*> kinds[] = {{"qmDisks", "disk"},
                                                       {"qmProcessors", "processor"},
                                                       {"qmNetworkAdapters", "adapter"},
                                                       {"qmVideoControllers", "video"}};
  for (const auto& [type, name] : kinds) {
    // With a suffix, only the processor is shown.
    if (!suffix.isEmpty() && std::string(name) != "processor") continue;
    // Opening a device by reference also brings up its machine window, which is closed after the
    // device window.
    desk.references.Open("qmPNPDevices", DeviceOf(session, samples, type));
    DeviceWindow* device = Shown<DeviceWindow>();
    session.Save(*device, QString("component-") + name + suffix);
    device->show();
    device->Pages().GoTo(DeviceWindow::kAdvanced);
    session.Save(*device, QString("component-") + name + "-advanced" + suffix);
    device->close();
    Shown<MachineWindow>()->close();
  }
}

void SoftwareScene(ScreenshotSession& session, Desk& desk, const Samples& samples) {
  // The lowest installation id on this machine.
  const std::string installation =
      session.Sql("SELECT min(Id) FROM qmMachinesSoftware WHERE MachineId = " + std::to_string(samples.machine));
  desk.openers.Open("qmMachinesSoftware", std::stoi(installation));
  SoftwareInstallWindow* window = Shown<SoftwareInstallWindow>();
  session.Save(*window, "software-install");
  window->close();
  Shown<MachineWindow>()->close();
}

void PickerScenes(ScreenshotSession& session, Desk& desk) {
  // Each picker is opened by its Select function and saved by Picked while it waits as the modal
  // window.
  Picked(session, "select-machine", [&desk] { SelectMachine(desk); });
  Picked(session, "select-products", [&desk] { SelectProducts(desk); });
  Picked(session, "select-part-type", [&desk] { SelectPartType(desk); });
}

void AlertScenes(ScreenshotSession& session, Desk& desk, const Samples& samples, const QString& suffix) {
  desk.openers.Open("qmAlerts", samples.alert);
  AlertWindow* alert = Shown<AlertWindow>();
  session.Save(*alert, "alert-details" + suffix);
  alert->close();
  desk.openers.Open("qmAlerts", samples.memory_alert);
  alert = Shown<AlertWindow>();
  session.Save(*alert, "alert-memory" + suffix);
  alert->close();
  // The alert handlers window is saved in English only.
  if (!suffix.isEmpty()) return;
  AlertHandlersWindow* handlers = AlertHandlersWindow::ShowHandlers(desk);
  if (handlers == nullptr) throw std::runtime_error("the alert handlers did not open");
  session.Save(*handlers, "alert-handlers");
  handlers->close();
}

}  // namespace

void Picked(ScreenshotSession& session, const QString& name, const std::function<void()>& pick,
            const std::function<void(QWidget&)>& fill) {
  QTimer poll;
  // The name is copied into the lambda while poll, session and fill are referenced; all three
  // outlive the timer, which lives until pick returns.
  QObject::connect(&poll, &QTimer::timeout, [&poll, &session, name, &fill] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr) return;
    poll.stop();
    // fill is optional: an empty function types nothing before the save.
    if (fill) fill(*dialog);
    session.Save(*dialog, name);
  });
  poll.start(20);
  // pick runs after the timer is started, because it does not return while its dialog is open.
  pick();
}

void MachineScreenshots(ScreenshotSession& session) {
  Desk& desk = session.LoggedOnDesk();
  RegisterMachineWindows(desk);
  const Samples samples = AddSamples(session);
  MachineScenes(session, desk, samples, "");
  MoneyRefusedScene(session, desk, samples, "money-refused", "1.300,50");
  ComponentScenes(session, desk, samples, "");
  SoftwareScene(session, desk, samples);
  PickerScenes(session, desk);
  AlertScenes(session, desk, samples, "");
  // Switching the language before the "-fr" scenes; the money scenes then type numbers that French
  // reads otherwise.
  SetLanguage(session.Client().settings, kFrench);
  MachineScenes(session, desk, samples, "-fr");
  MoneyRefusedScene(session, desk, samples, "money-refused-fr", "1,300.50");
  MoneyRefusedScene(session, desk, samples, "money-two-readings-fr", "1.300");
  ComponentScenes(session, desk, samples, "-fr");
  AlertScenes(session, desk, samples, "-fr");
  SetLanguage(session.Client().settings, kEnglish);
  // Runs pending deferred deletions before returning, so nothing scheduled with deleteLater
  // outlives the session.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace vex::client::testing
