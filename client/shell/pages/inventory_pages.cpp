// The Inventory group's pages: networks (their connections and the disconnected machines),
// machines, alerts, spare parts, software and miscellany.
#include "client/shell/lists/audit_difference_texts.h"
#include "client/shell/pages/cell_texts.h"
#include "client/shell/pages/list_page.h"
#include "client/shell/pages/page_texts.h"

namespace vex::client {
namespace {

using U = ColumnUse;


// The columns every asset shares: where it came from, what it cost and how it loses value.
std::vector<GridColumn> AssetColumns(std::vector<GridColumn> columns) {
  // Fifteen cost and depreciation columns, all marked kOffered. The caller's columns stay in
  // front, so the Machines layout ends with 32 + 15 = 47 columns and the Spare Parts layout with
  // 10 + 15 = 25.
  const GridColumn asset[] = {
      {"ModelNumber", QT_TRANSLATE_NOOP("ListPages", "Model Number"), U::kOffered},
      {"SerialNumber", QT_TRANSLATE_NOOP("ListPages", "Serial Number"), U::kOffered},
      {"BarcodeNumber", QT_TRANSLATE_NOOP("ListPages", "Barcode Number"), U::kOffered},
      {"Vendor", QT_TRANSLATE_NOOP("ListPages", "Vendor"), U::kOffered},
      {"OrderNumber", QT_TRANSLATE_NOOP("ListPages", "Order Number"), U::kOffered},
      {"DateAcquired", QT_TRANSLATE_NOOP("ListPages", "Date Acquired"), U::kOffered},
      {"Cost", QT_TRANSLATE_NOOP("ListPages", "Payment Amount"), U::kOffered},
      {"Currency", QT_TRANSLATE_NOOP("ListPages", "Currency"), U::kOffered},
      {"ExchangeRate", QT_TRANSLATE_NOOP("ListPages", "Exchange Rate"), U::kOffered},
      ValueListColumn("PaymentType", QT_TRANSLATE_NOOP("ListPages", "Payment Type"), U::kOffered, "cxPaymentType"),
      {"TerminationDate", QT_TRANSLATE_NOOP("ListPages", "Termination Date"), U::kOffered},
      {"SalvageValue", QT_TRANSLATE_NOOP("ListPages", "Salvage Value"), U::kOffered},
      {"DepreciationMethod", QT_TRANSLATE_NOOP("ListPages", "Depreciation Method"), U::kOffered},
      {"DepreciationRate", QT_TRANSLATE_NOOP("ListPages", "Depreciation Rate"), U::kOffered},
      {"WarrantyExpires", QT_TRANSLATE_NOOP("ListPages", "Warranty Expires"), U::kOffered},
  };
  // The caller's list was taken by value, so each call returns its own vector and the local array
  // is only copied from.
  columns.insert(columns.end(), std::begin(asset), std::end(asset));
  return columns;
}

// Machine-specific columns come ahead of the shared asset ones. Of those given a use, only
// AlertStatus is kShown and every other one is kOffered; MachineName and OperatingSystem take the
// column's default use.
GridLayout MachineLayout() {
  // This braced list becomes AssetColumns' by-value argument and comes back with the asset columns
  // appended.
  return {.columns = AssetColumns({
              {"MachineName", QT_TRANSLATE_NOOP("ListPages", "Machine Name")},
              {"OperatingSystem", QT_TRANSLATE_NOOP("ListPages", "Operating System")},
              ValueListColumn("AlertStatus", QT_TRANSLATE_NOOP("ListPages", "Alert Status"), U::kShown, "cxAlertStatus"),
              {"Tag", QT_TRANSLATE_NOOP("ListPages", "Tag"), U::kOffered},
              {"PrimaryBus", QT_TRANSLATE_NOOP("ListPages", "Primary Bus"), U::kOffered},
              {"SecondaryBus", QT_TRANSLATE_NOOP("ListPages", "Secondary Bus"), U::kOffered},
              {"BiosType", QT_TRANSLATE_NOOP("ListPages", "Bios Type"), U::kOffered},
              {"BiosVersion", QT_TRANSLATE_NOOP("ListPages", "Bios Version"), U::kOffered},
              {"BuildNumber", QT_TRANSLATE_NOOP("ListPages", "Build Number"), U::kOffered},
              {"ServicePack", QT_TRANSLATE_NOOP("ListPages", "Service Pack"), U::kOffered},
              {"LastBoot", QT_TRANSLATE_NOOP("ListPages", "Last Boot"), U::kOffered},
              ValueListColumn("DomainRole", QT_TRANSLATE_NOOP("ListPages", "Domain Role"), U::kOffered, "cxDomainRole"),
              {"RegisteredUser", QT_TRANSLATE_NOOP("ListPages", "Registered User"), U::kOffered},
              {"ProductCode", QT_TRANSLATE_NOOP("ListPages", "Product Code"), U::kOffered},
              {"Version", QT_TRANSLATE_NOOP("ListPages", "Version"), U::kOffered},
              {"CurrentTimeZone", QT_TRANSLATE_NOOP("ListPages", "Time Zone"), U::kOffered},
              {"DomainName", QT_TRANSLATE_NOOP("ListPages", "Domain Name"), U::kOffered},
              {"Make", QT_TRANSLATE_NOOP("ListPages", "Make"), U::kOffered},
              {"Model", QT_TRANSLATE_NOOP("ListPages", "Model"), U::kOffered},
              {"PartOfDomain", QT_TRANSLATE_NOOP("ListPages", "Part of Domain"), U::kOffered},
              {"TotalPhysicalMemory", QT_TRANSLATE_NOOP("ListPages", "Physical Memory"), U::kOffered},
              {"UserName", QT_TRANSLATE_NOOP("ListPages", "User Name"), U::kOffered},
              {"UserRealName", QT_TRANSLATE_NOOP("ListPages", "User's Real Name"), U::kOffered},
              {"LastAudited", QT_TRANSLATE_NOOP("ListPages", "Last Audited"), U::kOffered},
              ValueListColumn("AlertLevel", QT_TRANSLATE_NOOP("ListPages", "Alert Level"), U::kOffered, "cxAlertLevel"),
              {"Description", QT_TRANSLATE_NOOP("ListPages", "Description"), U::kOffered},
              {"Location", QT_TRANSLATE_NOOP("ListPages", "Location"), U::kOffered},
              {"Contact", QT_TRANSLATE_NOOP("ListPages", "Contact"), U::kOffered},
              {"NextCheckup", QT_TRANSLATE_NOOP("ListPages", "Next Checkup"), U::kOffered},
              ValueListColumn("AuditMethod", QT_TRANSLATE_NOOP("ListPages", "Audit Method"), U::kOffered, "cxAuditMethod"),
              {"CustomerName", QT_TRANSLATE_NOOP("ListPages", "Customer"), U::kOffered},
              {"CustomerCompany", QT_TRANSLATE_NOOP("ListPages", "Customer Company"), U::kOffered},
          })};
}

// The per-row test handed to the connections grid's Status column. It is true only when
// NetworkStatusCode yields a code for the cell and that code is not 0, the same test
// OpenStatusPage makes before opening anything. A cell that yields no code gives false.
bool NonZeroStatus(const GridRow& row) {
  const auto code = NetworkStatusCode(row["Status"]);
  return code && *code != 0;
}

// The link handler of the connections grid. It reads the code from the shown grid's model at the
// clicked row, not from the cell's displayed text.
void OpenStatusPage(ListPage& page, int row, const std::string& field) {
  // Only the Status field links; a click reported for any other field returns at once.
  if (field != "Status") return;
  const auto code = NetworkStatusCode(page.Grid().List().Model().Value(row, "Status"));
  // A missing code or code 0 has nothing to look up, matching NonZeroStatus, so such a cell does
  // nothing when clicked.
  if (!code || *code == 0) return;
  // The page's prompts open the address NetworkStatusPage(code) while WithStatus shows the
  // message. A code of 5, for example, opens NetworkStatusPage(5).
  page.WithStatus(QT_TRANSLATE_NOOP("ListPages", "Openning knowledgebase article"),
                  [&] { page.WindowPrompts().OpenAddress(NetworkStatusPage(*code)); });
}

// With no network yet, the first visit of a program run offers the network wizard.
void OfferNetworkWizard(ListPage& page) {
  MainWindow& window = page.Window();
  ClientSettings& settings = page.TheDesk().access.Settings();
  // Any one of three things skips the question: it was already offered in this window, the
  // refNetworks list already holds a row, or the saved "Suppress Network Assistant" setting is
  // true.
  if (window.network_assistant_offered || page.TheDesk().lists.List("refNetworks").Model().rowCount() > 0 ||
      settings.ReadBool("Suppress Network Assistant", false))
    return;
  // The flag is set before the question is asked, so whether the answer is yes or no, this window
  // never asks again.
  window.network_assistant_offered = true;
  bool dont_ask = false;
  const bool yes = page.WindowPrompts().AskAssistant(
      ListPagesText(QT_TRANSLATE_NOOP("ListPages", "VEX Deskhub has detected that you do not currently have any networks defined in your "
                                        "inventory. Would you like to run the Network Wizard now?")),
      dont_ask);
  // The tick box is saved whatever the answer. This point is only reached with the setting false,
  // so an unticked box writes false again, while a ticked one makes ReadBool return true and skip
  // the question on later visits.
  settings.WriteBool("Suppress Network Assistant", dont_ask);
  // A yes triggers the same window command the page offers as its New item, so that command's own
  // handler runs the wizard.
  if (yes) window.Command("actNewNetwork")->trigger();
}

// The Networks page's Refresh first speaks to spkNetworks with the status text, then refreshes
// through the paging bar, which follows whichever of the two grids is shown.
void RefreshNetworks(ListPage& page) {
  page.Window().SpeakWithStatus("spkNetworks", ListPagesText(QT_TRANSLATE_NOOP("ListPages", "Getting networks")));
  page.RefreshShown();
}

// Chooses the kind used to open a spare part from its DeviceType cell. The value must equal one of
// the five names in kKinds exactly. A null cell becomes an empty string, matches none and throws
// like any other unknown value; the grid's activation handler passes that error to
// RunShowingErrors.
std::string PartKind(const GridRow& row) {
  static const char* const kKinds[] = {"qmPNPDevices", "qmProcessors", "qmDisks", "qmNetworkAdapters", "qmVideoControllers"};
  const data::Value& type = row["DeviceType"];
  const std::string kind = type.IsNull() ? "" : type.AsString();
  for (const char* known : kKinds)
    if (kind == known) return kind;
  throw std::runtime_error(ListPagesText(QT_TRANSLATE_NOOP("ListPages", "Unknown device type")).toStdString());
}

}  // namespace

// One descriptor per Inventory page. The function-local static is built on the first call, and
// every later call returns the same vector, so the descriptors and the layouts copied into them
// live until the program ends.
const std::vector<PageDescriptor>& InventoryPageDescriptors() {
  // Pages run kNetworks, kMachines, kAlerts, kSpareParts, kSoftwareLicensing, kMiscellany.
  // Networks alone has two grids: connections at index 0, which ListPage shows first, and
  // disconnected machines at index 1. Alerts is the only page with no remove entry, so ListPage
  // neither enables Delete on it nor offers Delete through Content.
  static const std::vector<PageDescriptor> pages = {
      {.page = DeskhubPage::kNetworks,
       .grids = {{.view = "vwNetworks",
                  .list = "refConnections",
                  .fetch_text = QT_TRANSLATE_NOOP("ListPages", "Getting network connections"),
                  .layout = {.columns = {{"RemoteName", QT_TRANSLATE_NOOP("ListPages", "Remote Name")},
                                         {"MachineName", QT_TRANSLATE_NOOP("ListPages", "Machine Name")},
                                         {"Status", QT_TRANSLATE_NOOP("ListPages", "Network Status"), U::kShown,
                                          [](const GridRow& row) {
                                            // The Status cell's text is NetworkStatusText of its
                                            // code, or an empty string when the cell yields no
                                            // code.
                                            const auto code = NetworkStatusCode(row["Status"]);
                                            return code ? NetworkStatusText(*code) : QString();
                                          },
                                          NonZeroStatus, NetworkStatusCodes("Status")},
                                         ValueListColumn("AlertLevel", QT_TRANSLATE_NOOP("ListPages", "Alert Level"), U::kShown, "cxAlertLevel"),
                                         ValueListColumn("AlertStatus", QT_TRANSLATE_NOOP("ListPages", "Machine Status"), U::kShown, "cxAlertStatus"),
                                         ValueListColumn("AuditMethod", QT_TRANSLATE_NOOP("ListPages", "Audit Method"), U::kShown, "cxAuditMethod"),
                                         {"UserRealName", QT_TRANSLATE_NOOP("ListPages", "User's Real Name"), U::kOffered},
                                         {"Contact", QT_TRANSLATE_NOOP("ListPages", "Contact"), U::kOffered},
                                         {"LastAudited", QT_TRANSLATE_NOOP("ListPages", "Last Audited"), U::kOffered},
                                         {"MachineId", QT_TRANSLATE_NOOP("ListPages", "Audit Status"), U::kNever}}},
                  .report_title = QT_TRANSLATE_NOOP("ListPages", "Networks"),
                  .open = {.kind = "qmMachines",
                           .status = QT_TRANSLATE_NOOP("ListPages", "Getting Machine Details"),
                           .key_field = "MachineId",
                           .missing = QT_TRANSLATE_NOOP("ListPages", "No machine associated with this network connection")},
                  .remove = {.question = QT_TRANSLATE_NOOP("ListPages", "Are you sure you want to remove the selected network connections?"),
                             .status = QT_TRANSLATE_NOOP("ListPages", "Disconnecting machines"),
                             .follow_up =
                                 [](ListPage& page) {
                                   // After connections are removed, the connections list is
                                   // refreshed under the same text as its first fetch, so the
                                   // removed rows drop out.
                                   page.Window().RefreshWithStatus("refConnections", ListPagesText(QT_TRANSLATE_NOOP("ListPages", "Getting network connections")));
                                 }},
                  .link = OpenStatusPage,
                  .delete_caption = QT_TRANSLATE_NOOP("ListPages", "Disconnect")},
                 {.view = "vwDisconnected",
                  .list = "refDisconnected",
                  .fetch_text = QT_TRANSLATE_NOOP("ListPages", "Getting disconnected machines"),
                  .layout = {.columns = {{"MachineName", QT_TRANSLATE_NOOP("ListPages", "Machine Name")},
                                         {"LastAudited", QT_TRANSLATE_NOOP("ListPages", "Last Audit")},
                                         {"Location", QT_TRANSLATE_NOOP("ListPages", "Location")},
                                         ValueListColumn("AuditMethod", QT_TRANSLATE_NOOP("ListPages", "Audit Method"), U::kShown, "cxAuditMethod"),
                                         ValueListColumn("AlertLevel", QT_TRANSLATE_NOOP("ListPages", "Alert Level"), U::kOffered, "cxAlertLevel"),
                                         ValueListColumn("AlertStatus", QT_TRANSLATE_NOOP("ListPages", "Alert Status"), U::kOffered, "cxAlertStatus")}},
                  .report_title = QT_TRANSLATE_NOOP("ListPages", "Networks"),
                  .open = {.kind = "qmMachines", .status = QT_TRANSLATE_NOOP("ListPages", "Getting machine details")},
                  .remove = {.question = QT_TRANSLATE_NOOP("ListPages", "Are you sure you want to delete the selected Machines?"),
                             .status = QT_TRANSLATE_NOOP("ListPages", "Deleting machines"),
                             .follow_up =
                                 [](ListPage& page) {
                                   // Deleting disconnected machines speaks to spkMachines instead
                                   // of refreshing this grid through the page.
                                   page.Window().SpeakWithStatus("spkMachines", ListPagesText(QT_TRANSLATE_NOOP("ListPages", "Getting machines")));
                                 }}}},
       .new_command = "actNewNetwork",
       .titled_by_header = true,
       .refresh = RefreshNetworks,
       .visit = OfferNetworkWizard},
      {.page = DeskhubPage::kMachines,
       .grids = {{.view = "vwMachines",
                  .list = "refMachines",
                  .fetch_text = QT_TRANSLATE_NOOP("ListPages", "Getting machines"),
                  .layout = MachineLayout(),
                  .report_title = QT_TRANSLATE_NOOP("ListPages", "Machines"),
                  .open = {.kind = "qmMachines", .status = QT_TRANSLATE_NOOP("ListPages", "Getting machine details")},
                  .remove = {.question = QT_TRANSLATE_NOOP("ListPages", "Are you sure you want to delete the selected machines?"),
                             .status = QT_TRANSLATE_NOOP("ListPages", "Deleting machines"),
                             .follow_up = RefreshPage}}},
       .new_command = "actNewMachine"},
      {.page = DeskhubPage::kAlerts,
       .grids = {{.view = "vwAlerts",
                  .list = "refAlerts",
                  .fetch_text = QT_TRANSLATE_NOOP("ListPages", "Getting alerts"),
                  .layout = {.columns = {{"MachineName", QT_TRANSLATE_NOOP("ListPages", "Machine Name")},
                                         {"ItemDescription", QT_TRANSLATE_NOOP("ListPages", "Item")},
                                         {"AlertType", QT_TRANSLATE_NOOP("ListPages", "Alert Type"), U::kShown,
                                          [](const GridRow& row) {
                                            // The alert type is shown as audit-difference text
                                            // built from the numeric AlertType and the ItemType
                                            // string. A null AlertType gives an empty cell, and a
                                            // null ItemType is passed as an empty string. The grid
                                            // is grouped by MachineName, and the page's
                                            // collapse_groups closes those groups after the first
                                            // load.
                                            const data::Value& type = row["AlertType"];
                                            const data::Value& item = row["ItemType"];
                                            if (type.IsNull()) return QString();
                                            return QString::fromStdString(AuditDifferenceText(type.AsInt32(), item.IsNull() ? "" : item.AsString()));
                                          },
                                          {},
                                          AlertTypeShownCodes()},
                                         {"AlertTimeInfo", QT_TRANSLATE_NOOP("ListPages", "Alert Time")},
                                         ValueListColumn("ItemType", QT_TRANSLATE_NOOP("ListPages", "Item Type"), U::kOffered, "cxItemTypeString"),
                                         {"Email", QT_TRANSLATE_NOOP("ListPages", "Email"), U::kOffered},
                                         {"SMS", QT_TRANSLATE_NOOP("ListPages", "SMS"), U::kOffered},
                                         {"Sent", QT_TRANSLATE_NOOP("ListPages", "Sent"), U::kOffered}},
                             .group_by = {"MachineName"}},
                  .report_title = QT_TRANSLATE_NOOP("ListPages", "Alerts"),
                  .open = {.kind = "qmAlerts", .status = QT_TRANSLATE_NOOP("ListPages", "Getting Alert Details")}}},
       .collapse_groups = true},
      {.page = DeskhubPage::kSpareParts,
       .grids = {{.view = "vwParts",
                  .list = "refParts",
                  .fetch_text = QT_TRANSLATE_NOOP("ListPages", "Getting parts"),
                  .layout = {.columns = AssetColumns({
                                 ValueListColumn("DeviceType", QT_TRANSLATE_NOOP("ListPages", "Device Type"), U::kShown, "cxDeviceType"),
                                 {"Description", QT_TRANSLATE_NOOP("ListPages", "Description")},
                                 {"Location", QT_TRANSLATE_NOOP("ListPages", "Location")},
                                 {"Tag", QT_TRANSLATE_NOOP("ListPages", "Tag"), U::kOffered},
                                 {"CustomType", QT_TRANSLATE_NOOP("ListPages", "Custom Type"), U::kOffered},
                                 {"IsAudited", QT_TRANSLATE_NOOP("ListPages", "Entry Method"), U::kOffered,
                                  [](const GridRow& row) {
                                    // Shows Audited only when the cell holds a bool and that bool
                                    // is true; a null, false or non-bool value shows Manual.
                                    const data::Value& audited = row["IsAudited"];
                                    return audited.Holds<bool>() && audited.AsBoolean() ? ListPagesText(QT_TRANSLATE_NOOP("ListPages", "Audited"))
                                                                                        : ListPagesText(QT_TRANSLATE_NOOP("ListPages", "Manual"));
                                  }},
                                 {"Make", QT_TRANSLATE_NOOP("ListPages", "Make"), U::kOffered},
                                 {"Model", QT_TRANSLATE_NOOP("ListPages", "Model"), U::kOffered},
                                 {"OriginalMachine", QT_TRANSLATE_NOOP("ListPages", "Original Machine"), U::kOffered},
                                 {"WarrantyDetails", QT_TRANSLATE_NOOP("ListPages", "Warranty Details"), U::kOffered},
                             })},
                  .report_title = QT_TRANSLATE_NOOP("ListPages", "Spare Parts"),
                  .open = {.kind_of_row = PartKind},
                  .remove = {.question = QT_TRANSLATE_NOOP("ListPages", "Are you sure you want to delete the selected parts?"),
                             .status = QT_TRANSLATE_NOOP("ListPages", "Deleting parts")}}},
       .new_command = "actNewPart"},
      {.page = DeskhubPage::kSoftwareLicensing,
       .grids = {{.view = "vwSoftware",
                  .list = "refSoftware",
                  .fetch_text = QT_TRANSLATE_NOOP("ListPages", "Getting software"),
                  .layout = {.columns = {{"Product", QT_TRANSLATE_NOOP("ListPages", "Product")},
                                         {"Publisher", QT_TRANSLATE_NOOP("ListPages", "Publisher")},
                                         {"Version", QT_TRANSLATE_NOOP("ListPages", "Version")},
                                         {"Platform", QT_TRANSLATE_NOOP("ListPages", "Platform"), U::kOffered}}},
                  .report_title = QT_TRANSLATE_NOOP("ListPages", "Software and Licensing"),
                  .open = {.kind = "qmSoftware"},
                  .remove = {.question = QT_TRANSLATE_NOOP("ListPages", "Are you sure you want to destroy the selected Software?"),
                             .status = QT_TRANSLATE_NOOP("ListPages", "Deleting software product"),
                             .follow_up = RefreshPage}}},
       .new_command = "actNewSoftware"},
      {.page = DeskhubPage::kMiscellany,
       .grids = {{.view = "vwMiscellany",
                  .list = "refMiscellany",
                  .fetch_text = QT_TRANSLATE_NOOP("ListPages", "Getting miscellany"),
                  .layout = {.columns = {{"Description", QT_TRANSLATE_NOOP("ListPages", "Description")},
                                         {"Total", QT_TRANSLATE_NOOP("ListPages", "Total")},
                                         CountColumn("InUse", QT_TRANSLATE_NOOP("ListPages", "In Use"), U::kShown),
                                         CountColumn("Available", QT_TRANSLATE_NOOP("ListPages", "Available"), U::kShown, "Total"),
                                         CountColumn("Threshhold", QT_TRANSLATE_NOOP("ListPages", "Threshold"), U::kOffered)}},
                  .report_title = QT_TRANSLATE_NOOP("ListPages", "Miscellany"),
                  .open = {.kind = "qmMiscellany"},
                  .remove = {.question = QT_TRANSLATE_NOOP("ListPages", "Are you sure you want to delete the selected miscellany?"),
                             .status = QT_TRANSLATE_NOOP("ListPages", "Deleting miscellany"),
                             .follow_up = RefreshPage}}},
       .new_command = "actNewMiscellany"},
  };
  return pages;
}

}  // namespace vex::client
