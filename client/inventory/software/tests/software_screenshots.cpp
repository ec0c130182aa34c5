/*
 * Stages the software screenshots. A sample product with two assets and a contract is stored by
 * direct SQL, then the product window's pages, one asset and one contract are captured, once in
 * English and once in French. AddSample returns the product's id, which Scenes opens through the
 * opener that RegisterSoftwareWindows adds under "qmSoftware", so registration must come first.
 * ShownProduct finds the window that the opener showed. The language is set back to English at the
 * end.
 */
#include "client/inventory/software/tests/software_screenshots.h"

#include <QApplication>
#include <stdexcept>

#include "client/inventory/software/software_asset_window.h"
#include "client/inventory/software/software_contract_window.h"
#include "client/inventory/software/software_window.h"
#include "client/inventory/software/software_windows.h"
#include "client/shell/windows/language.h"
#include "client/shell/windows/tests/shown_window.h"

namespace vex::client::testing {
namespace {

// An office suite of a publisher with a user licence for 25 seats, a site licence on DVD and a
// support contract.
std::int32_t AddSample(ScreenshotSession& session) {
  // Inserts one organisation with the named flag column set to 1 and returns its new Id as text,
  // ready to splice into the later statements.
  const auto organization = [&session](const std::string& name, const char* kind) {
    return session.Sql("INSERT INTO qmOrganizations (Description, " + std::string(kind) + ") VALUES ('" + name +
                       "', 1) RETURNING Id");
  };
  const std::string publisher = organization("Quill Office Software", "IsPublisher");
  const std::string vendor = organization("Bluebird IT Supplies", "IsVendor");
  const std::string support = organization("Northwind Support Services", "IsServiceProvider");
  const std::string site = organization("Head Office, Leeds", "IsManagedSite");
  const std::string product = session.Sql(
      "INSERT INTO qmSoftware (Product, PublisherId, Version, Platform, Notes) VALUES ('Quill Office Suite', " +
      publisher +
      ", '2024', 'Linux x64', 'Word processor, spreadsheet and presentations for every desk.') "
      "RETURNING Id");
  // Two asset rows at the managed site from the vendor: types 0 and 2. The second, on DVD, is the
  // one the scenes open in the asset window.
  session.Sql(
      "INSERT INTO qmSoftwareItems (SoftwareId, LocationId, Type, MediaType, LicenseType, LicenseCount, SerialNumber, "
      "VendorId, OrderNumber, DateAcquired, Cost, Currency, ExchangeRate, PaymentType, WarrantyDetails, Notes) VALUES "
      "(" +
      product + ", " + site + ", 0, 'Internet Download', 0, 25, 'QOS-24-7781-5520', " + vendor +
      ", 'PO-2026-204', '2026-03-02', 2375, 'GBP', 1, 5, 'Updates for three years', 'Renewed each March.'), "
      "(" +
      product + ", " + site + ", 2, 'DVD ROM', 1, 0, 'QOS-SITE-0042', " + vendor +
      ", 'PO-2025-077', '2025-06-18', 5200, 'GBP', 1, 0, NULL, 'Install disc kept in the server room safe.') RETURNING "
      "Id");
  // Type 3 is the kind the contract window writes, so this row appears on the Contracts page with
  // the service provider as its organisation.
  session.Sql(
      "INSERT INTO qmSoftwareItems (SoftwareId, LocationId, Type, SerialNumber, VendorId, OrderNumber, DateAcquired, "
      "Cost, Currency, ExchangeRate, PaymentType, TerminationDate, Notes) VALUES (" +
      product + ", " + site + ", 3, 'NWS-SLA-2026-17', " + support +
      ", 'PO-2026-019', '2026-01-01 09:00', 180, 'GBP', 1, 2, '2027-12-31', "
      "'Next-day answer on working days.') RETURNING Id");
  // Other scenes loaded the organisation lists before these were added.
  for (const char* list : {"refPublishers", "refVendors", "refServicors", "refSites"})
    session.LoggedOnDesk().lists.List(list).Subscriber().Refresh();
  // The Id arrives as text from the RETURNING clause.
  return std::stoi(product);
}

SoftwareWindow* ShownProduct() {
  // Throws rather than returning null, so a window that failed to open stops the session with a
  // message.
  if (auto* window = ShownWindow<SoftwareWindow>()) return window;
  throw std::runtime_error("the software window did not open");
}

void Scenes(ScreenshotSession& session, Desk& desk, std::int32_t product, const QString& suffix) {
  // A non-empty suffix marks the French pass, which saves only the assets page and the asset; the
  // remaining views are captured in English alone.
  const bool french = !suffix.isEmpty();
  desk.openers.Open("qmSoftware", product);
  SoftwareWindow* window = ShownProduct();
  if (!french) session.Save(*window, "software-details");
  window->show();
  window->GoTo(SoftwareWindow::kAssets);
  session.Save(*window, "software-details-assets" + suffix);
  window->AssetGrid().SelectModelRow(1);  // the licence on DVD: media and licence parts
  // The asset window is made with the product window, so AssetWindow() returns the one this
  // command filled from the selected row.
  window->Command("actViewAsset")->trigger();
  SoftwareAssetWindow& asset = window->AssetWindow();
  session.Save(asset, "software-asset" + suffix);
  if (!french) {
    asset.show();
    asset.Pages().GoTo(SoftwareAssetWindow::kFinancials);
    session.Save(asset, "software-asset-financials");
  }
  asset.close();
  if (!french) {
    window->show();
    window->GoTo(SoftwareWindow::kContracts);
    session.Save(*window, "software-details-contracts");
    window->ContractGrid().SelectModelRow(0);
    window->Command("actViewContract")->trigger();
    session.Save(window->ContractWindow(), "software-contract");
    window->ContractWindow().close();
  }
  window->close();
  // Runs the deferred deletes so the closed window is really gone. Otherwise the French pass's
  // Open could find it still showing the product and bring it forward instead of building a new
  // window in French.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

void SoftwareScreenshots(ScreenshotSession& session) {
  Desk& desk = session.LoggedOnDesk();
  RegisterSoftwareWindows(desk);
  const std::int32_t product = AddSample(session);
  Scenes(session, desk, product, "");
  // The second pass reads its captions in the language set here, with the suffix naming its saved
  // files.
  SetLanguage(session.Client().settings, kFrench);
  Scenes(session, desk, product, "-fr");
  SetLanguage(session.Client().settings, kEnglish);
}

}  // namespace vex::client::testing
