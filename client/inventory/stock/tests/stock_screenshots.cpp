/*
 * Seeds its own stock with SQL through the screenshot session, opens the windows through the
 * openers registered on the desk, and saves captures of their pages and dialogs. The print preview
 * is captured first, then every miscellany and spare part scene in English, then a smaller set in
 * French, after which English is restored. AddSamples returns the ids the scenes open, and Shown
 * fetches the window each opener has just brought up.
 */
#include "client/inventory/stock/tests/stock_screenshots.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPrintPreviewDialog>
#include <QTimer>
#include <stdexcept>

#include "client/inventory/machines/detail_grid.h"
#include "client/inventory/machines/machine_windows.h"
#include "client/inventory/machines/tests/machine_screenshots.h"
#include "client/inventory/stock/miscellany_window.h"
#include "client/inventory/stock/spare_part_window.h"
#include "client/inventory/stock/stock_windows.h"
#include "client/shell/windows/language.h"
#include "client/shell/windows/tests/shown_window.h"

namespace vex::client::testing {
namespace {

// The ids of the seeded records, read back from each insert's RETURNING Id.
struct Samples {
  std::int32_t miscellany;
  // Kept in the order of the names in SpareScenes, which pairs the two by index.
  std::vector<std::pair<const char*, std::int32_t>> parts;  // a name of each kind and its part
};

// A stores room with keyboards on loan, and a spare part of each kind, the disk taken out of the
// first machine of the inventory (a device keeps the machine it was inserted into as its original
// one).
Samples AddSamples(ScreenshotSession& session) {
  // A subquery, not a value: each insert owns its row through the lowest user id.
  const std::string admin = "(SELECT min(Id) FROM qmUsers)";
  const std::string site = session.Sql("INSERT INTO qmOrganizations (OwnerId, IsManagedSite, Description) VALUES (" +
                                       admin + ", 1, 'Head office stores') RETURNING Id");
  const std::string vendor = session.Sql("INSERT INTO qmOrganizations (OwnerId, IsVendor, Description) VALUES (" +
                                         admin + ", 1, 'Dataworks Ltd') RETURNING Id");
  const std::string item =
      session.Sql("INSERT INTO qmMiscellany (OwnerId, Description, SiteId, Total, Threshhold, Notes) VALUES (" + admin +
                  ", 'USB keyboards (UK layout)', " + site +
                  ", 12, 3, 'Spares for the service desk. Ask Ann before lending more than two.') RETURNING Id");
  // Two loans of 2 and 3 units, one due fourteen days from today and one with no due date, so the
  // item shows 5 in use out of 12.
  session.Sql("INSERT INTO qmMiscellanyLoans (MiscellanyId, LoanedTo, UsageCount, DateDue) VALUES (" + item +
              ", 'Ann Lee', 2, date_trunc('day', LOCALTIMESTAMP) + interval '14 days'), (" + item +
              ", 'Training room 2', 3, NULL) RETURNING Id");
  const std::string first_machine = "(SELECT min(Id) FROM qmMachines)";
  // Fills the columns common to every part: the new site is its location and the new vendor its
  // vendor, and the order, cost and warranty are the same for all. `values` supplies the text from
  // CustomType to MachineId.
  const auto device = [&](const char* type, const std::string& values) {
    return session.Sql(
        "INSERT INTO qmPNPDevices (DeviceType, CustomType, Description, Make, Model, SerialNumber, Tag, "
        "MachineId, LocationId, VendorId, OrderNumber, Cost, Currency, ExchangeRate, PaymentType, "
        "WarrantyDetails) VALUES ('" +
        std::string(type) + "', " + values + ", " + site + ", " + vendor +
        ", 'PO-2026-231', 189, 'GBP', 1, 0, '3 years return to base') RETURNING Id");
  };
  const std::string generic = device("qmPNPDevices",
                                     "'Docking station', 'USB-C dock', 'Lenovo', 'ThinkPad Universal Dock', "
                                     "'LNV-40AY0090', 'PT-0107', NULL");
  // The disk is inserted into the first machine and taken out below, so it is a spare that keeps
  // that machine as its original one.
  const std::string disk = device("qmDisks",
                                  "NULL, 'Samsung SSD 870 EVO 1TB', 'Samsung', '870 EVO', 'S6PUNX0T712345', "
                                  "'PT-0108', " +
                                      first_machine);
  // Each typed kind gets its own row, keyed by PNPDeviceId, which its Advanced page shows.
  session.Sql("INSERT INTO qmDisks (PNPDeviceId, InterfaceType, DiskSize, Partitions) VALUES (" + disk +
              ", 'SATA', 1000204886016, 1) RETURNING Id");
  session.Sql("UPDATE qmPNPDevices SET MachineId = NULL WHERE Id = " + disk + " RETURNING Id");
  const std::string processor =
      device("qmProcessors", "NULL, 'Intel Core i7-12700', 'Intel', 'Core i7', 'V1234567', 'PT-0109', NULL");
  session.Sql(
      "INSERT INTO qmProcessors (PNPDeviceId, AddressWidth, Architecture, ExtClock, L2CacheSize, MaxClockSpeed, "
      "ProcessorType, Revision) VALUES (" +
      processor + ", 64, 0, 100, 12288, 2100, 3, 2) RETURNING Id");
  const std::string adapter = device("qmNetworkAdapters",
                                     "NULL, 'Intel I210 Gigabit Network Connection', 'Intel', 'I210-T1', "
                                     "'A4BF01234567', 'PT-0110', NULL");
  session.Sql("INSERT INTO qmNetworkAdapters (PNPDeviceId, AdapterType, MACAddress, NetConnectionID) VALUES (" +
              adapter + ", 'Ethernet 802.3', '00:1B:21:8A:4C:10', 'eth1') RETURNING Id");
  const std::string video =
      device("qmVideoControllers", "NULL, 'NVIDIA T400 4GB', 'NVIDIA', 'T400', '1322121012345', 'PT-0111', NULL");
  session.Sql(
      "INSERT INTO qmVideoControllers (PNPDeviceId, AdapterRAM, CurrentBitsPerPixel, CurrentHorizontalResolution, "
      "CurrentRefreshRate, CurrentVerticalResolution) VALUES (" +
      video + ", 4294967296, 32, 2560, 60, 1440) RETURNING Id");
  // The sites and vendors came in behind the desk's lists, which read them again as after a save.
  session.LoggedOnDesk().lists.Speaker("spkOrganizations").Speak();
  // std::stoi reads the text that each insert returned.
  return {std::stoi(item),
          {{"qmPNPDevices", std::stoi(generic)},
           {"qmDisks", std::stoi(disk)},
           {"qmProcessors", std::stoi(processor)},
           {"qmNetworkAdapters", std::stoi(adapter)},
           {"qmVideoControllers", std::stoi(video)}}};
}

template <class W>
W* Shown() {
  // A missing window throws with the class name, so the run stops with that cause instead of going
  // on with a null pointer.
  if (W* window = ShownWindow<W>()) return window;
  throw std::runtime_error(std::string("no window ") + W::staticMetaObject.className());
}

void MiscellanyScenes(ScreenshotSession& session, Desk& desk, const Samples& samples, const QString& suffix) {
  desk.openers.Open("qmMiscellany", samples.miscellany);
  auto* window = Shown<MiscellanyWindow>();
  session.Save(*window, "miscellany-details" + suffix);
  window->show();
  window->GoTo(MiscellanyWindow::kLoans);
  // The first loan is selected, so the capture shows a selection.
  window->Loans().SelectModelRow(0);
  session.Save(*window, "miscellany-loans" + suffix);
  window->show();
  // The dialog is captured as it opens, with its defaults.
  Picked(session, "miscellany-loan" + suffix, [window] { window->Command("actLoan")->trigger(); });
  // A due date typed as the box shows dates in the language, not yet left.
  Picked(
      session, "date-typed" + suffix, [window] { window->Command("actLoan")->trigger(); },
      [](QWidget& dialog) {
        dialog.findChild<QLineEdit*>("edtLoanedTo")->insert("Ann Lee");
        auto* due = dialog.findChild<QLineEdit*>("datDateDue");
        due->setFocus();
        // The date is formatted as the current language shows dates, so the French pass types the
        // French form. Focus stays in the box, so the capture shows the text not yet confirmed.
        due->insert(QLocale().toString(QDate(2026, 12, 24), QLocale::ShortFormat));
      });
  // Restock, write-off and return are captured only in the English pass.
  if (suffix.isEmpty()) {
    Picked(session, "miscellany-restock", [window] { window->Command("actRestock")->trigger(); });
    Picked(session, "miscellany-writeoff", [window] { window->Command("actWriteOffStock")->trigger(); });
    Picked(session, "miscellany-return", [window] { window->Command("actReturn")->trigger(); });
  }
  window->close();
}

void SpareScenes(ScreenshotSession& session, Desk& desk, const Samples& samples, const QString& suffix) {
  const char* const names[] = {"generic", "disk", "processor", "adapter", "video"};
  for (std::size_t i = 0; i < samples.parts.size(); ++i) {
    const auto& [type, id] = samples.parts[i];
    const QString name = QString("spare-") + names[i];
    // The French pass captures only the processor.
    if (!suffix.isEmpty() && std::string(names[i]) != "processor") continue;
    desk.openers.Open(type, id);
    auto* window = Shown<SparePartWindow>();
    session.Save(*window, name + suffix);
    // A generic part has no row of its kind, so only the typed kinds get an Advanced capture.
    if (window->Kind() != ComponentKind::kGeneric) {
      window->show();
      window->Pages().GoTo(SparePartWindow::kAdvanced);
      session.Save(*window, name + "-advanced" + suffix);
    }
    // Index 0 is the generic part; its Financials page is captured once, in English.
    if (suffix.isEmpty() && i == 0) {
      window->show();
      window->Pages().GoTo(SparePartWindow::kFinancials);
      session.Save(*window, name + "-financials");
    }
    window->close();
  }
}

// A part's print preview asked for as soon as its window opened from the list, before any page
// but the first was shown: the vendor and location it prints are fetched for it.
void SparePrintScene(ScreenshotSession& session, Desk& desk, const Samples& samples) {
  // The generic part is printed; its vendor and location are the seeded vendor and site.
  const auto& [type, id] = samples.parts.front();
  desk.openers.Open(type, id);
  auto* window = Shown<SparePartWindow>();
  QTimer poll;
  // The preview is modal, so this slot, run by the timer within the preview's event loop, is what
  // finds and captures it. stop() keeps the preview from being saved again at the next tick.
  QObject::connect(&poll, &QTimer::timeout, [&poll, &session] {
    auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
    if (preview == nullptr) return;
    poll.stop();
    preview->resize(900, 1000);
    session.Save(*preview, "spare-print");
  });
  // Started before the trigger, so it is already polling when the preview comes up.
  poll.start(20);
  window->findChild<QAction*>("actPreview")->trigger();
  window->close();
}

}  // namespace

void StockScreenshots(ScreenshotSession& session) {
  Desk& desk = session.LoggedOnDesk();
  RegisterMachineWindows(desk);
  RegisterStockWindows(desk);
  const Samples samples = AddSamples(session);
  // Runs before any Financials page has been shown, so the print has to fetch the vendor and
  // location itself.
  SparePrintScene(session, desk, samples);
  MiscellanyScenes(session, desk, samples, "");
  SpareScenes(session, desk, samples, "");
  // The same scenes again, saved under "-fr" names.
  SetLanguage(session.Client().settings, kFrench);
  MiscellanyScenes(session, desk, samples, "-fr");
  SpareScenes(session, desk, samples, "-fr");
  SetLanguage(session.Client().settings, kEnglish);
  // Deletes the closed windows still scheduled for deletion before the session goes on.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace vex::client::testing
