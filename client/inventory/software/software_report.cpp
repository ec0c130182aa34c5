/*
 * Turns a row's fields, read through a FieldReader, into captioned HtmlReport lines. Small helpers
 * choose how each value is shown: value-list fields through the edit repository's texts, ids
 * through the desk's lists, dates in the locale's short form, and other fields through CellText.
 * AddAssetLines asks AssetPartsOf which media and licence lines apply, so a printed asset matches
 * the editors the asset window shows. The same functions serve the asset and contract windows for
 * their one row and the product report for each table row.
 */
#include "client/inventory/software/software_report.h"

#include <QLocale>

#include "client/inventory/machines/detail_grid.h"
#include "client/inventory/software/asset_parts.h"
#include "client/shell/lists/desk_lookups.h"
#include "client/shell/session/edit_repository.h"

namespace vex::client {

namespace {

// Captions are looked up in the "Software" context, the one the QT_TRANSLATE_NOOP markers below
// name.
QString Tr(const char* source) { return Text("Software", source); }

// Prints the text that the named edit list shows for the stored value.
QString Listed(const FieldReader& row, const char* field, const char* list) {
  return EditText(EditRepositoryItem(list), ToQVariant(row(field)));
}

// Each pair is a caption and then a field; every field is printed as a date without its time of
// day.
void DateLines(HtmlReport& report, const FieldReader& row,
               std::initializer_list<std::pair<const char*, const char*>> captions_and_fields) {
  for (const auto& [caption, field] : captions_and_fields) report.Line(Tr(caption), DateText(row(field)));
}

void Lines(HtmlReport& report, const FieldReader& row,
           std::initializer_list<std::pair<const char*, const char*>> captions_and_fields) {
  for (const auto& [caption, field] : captions_and_fields) report.Line(Tr(caption), CellText(row(field), field));
}

}  // namespace

QString ListedName(Desk& desk, const char* list, const data::Value& id) {
  // Looks the id up in the named desk list and returns that row's Description.
  return QString::fromStdString(DeskLookups(desk.lists).ListedText(list, id, "Description"));
}

QString DateText(const data::Value& date) {
  const QVariant shown = ToQVariant(date);
  // Any value that does not convert to a QDateTime prints as an empty text, so a Null date prints
  // nothing. A stored date-time shows only its date, in the short form.
  return shown.typeId() == QMetaType::QDateTime ? QLocale().toString(shown.toDateTime().date(), QLocale::ShortFormat)
                                                : QString();
}

QString MediaTypeText(const data::Value& media) {
  // Only a stored string holds a media type; any other value prints empty.
  if (!media.Holds<std::string>()) return {};
  const QString stored = QString::fromStdString(media.AsString());
  const EditList& list = EditRepositoryItem("cxMediaType");
  // A value found in cxMediaType shows as that list's text; a text the user typed that the list
  // lacks prints unchanged.
  return FindEditValue(list, stored) != nullptr ? EditText(list, stored) : stored;
}

void AddAssetLines(HtmlReport& report, const FieldReader& asset, Desk& desk) {
  // The parts come from the printed row itself, so the report follows that row's own types.
  const AssetParts parts = AssetPartsOf(asset("AssetType"), asset("LicenseType"));
  report.Line(Tr(QT_TRANSLATE_NOOP("Software", "Type")), Listed(asset, "AssetType", "cxAssetType"));
  report.Line(Tr(QT_TRANSLATE_NOOP("Software", "Location")), ListedName(desk, "refSites", asset("LocationId")));
  // Media type and barcode print together, just as the window shows and hides them together.
  if (parts.media) {
    report.Line(Tr(QT_TRANSLATE_NOOP("Software", "Media Type")), MediaTypeText(asset("MediaType")));
    Lines(report, asset, {{QT_TRANSLATE_NOOP("Software", "Barcode"), "BarcodeNumber"}});
  }
  if (parts.licence)
    report.Line(Tr(QT_TRANSLATE_NOOP("Software", "License Type")), Listed(asset, "LicenseType", "cxLicenseType"));
  if (parts.licence_count) Lines(report, asset, {{QT_TRANSLATE_NOOP("Software", "License Count"), "LicenseCount"}});
  // Serial number and notes print for every asset type.
  Lines(report, asset,
        {{QT_TRANSLATE_NOOP("Software", "Serial Number"), "SerialNumber"},
         {QT_TRANSLATE_NOOP("Software", "Notes"), "Notes"}});
}

// Dates go through DateLines and lose their time of day; the vendor and payment type are shown by
// name, and the other fields print as CellText gives them.
void AddAssetFinancialLines(HtmlReport& report, const FieldReader& asset, Desk& desk) {
  report.Line(Tr(QT_TRANSLATE_NOOP("Software", "Vendor")), ListedName(desk, "refVendors", asset("VendorId")));
  Lines(report, asset, {{QT_TRANSLATE_NOOP("Software", "Order Number"), "OrderNumber"}});
  DateLines(report, asset, {{QT_TRANSLATE_NOOP("Software", "Date Acquired"), "DateAcquired"}});
  report.Line(Tr(QT_TRANSLATE_NOOP("Software", "Payment Type")), Listed(asset, "PaymentType", "cxPaymentType"));
  Lines(report, asset,
        {{QT_TRANSLATE_NOOP("Software", "Payment Amount"), "Cost"},
         {QT_TRANSLATE_NOOP("Software", "Currency"), "Currency"},
         {QT_TRANSLATE_NOOP("Software", "Exchange Rate"), "ExchangeRate"}});
  DateLines(report, asset, {{QT_TRANSLATE_NOOP("Software", "Termination Date"), "TerminationDate"}});
  Lines(report, asset,
        {{QT_TRANSLATE_NOOP("Software", "Salvage Value"), "SalvageValue"},
         {QT_TRANSLATE_NOOP("Software", "Depreciation Method"), "DepreciationMethod"},
         {QT_TRANSLATE_NOOP("Software", "Depreciation Rate (%)"), "DepreciationRate"}});
  DateLines(report, asset, {{QT_TRANSLATE_NOOP("Software", "Warranty Expiration"), "WarrantyExpires"}});
  Lines(report, asset, {{QT_TRANSLATE_NOOP("Software", "Warranty Details"), "WarrantyDetails"}});
}

void AddContractLines(HtmlReport& report, const FieldReader& contract, Desk& desk) {
  // The contractor's name comes from the refServicors list, while the location's comes from
  // refSites.
  report.Line(Tr(QT_TRANSLATE_NOOP("Software", "Contractor")),
              ListedName(desk, "refServicors", contract("ContractorId")));
  report.Line(Tr(QT_TRANSLATE_NOOP("Software", "Location")), ListedName(desk, "refSites", contract("LocationId")));
  Lines(report, contract,
        {{QT_TRANSLATE_NOOP("Software", "Contract Reference"), "Reference"},
         {QT_TRANSLATE_NOOP("Software", "Start Date"), "StartDate"}});
  DateLines(report, contract, {{QT_TRANSLATE_NOOP("Software", "Termination Date"), "TerminationDate"}});
  Lines(report, contract, {{QT_TRANSLATE_NOOP("Software", "Order Number"), "OrderNumber"}});
  report.Line(Tr(QT_TRANSLATE_NOOP("Software", "Payment Type")), Listed(contract, "PaymentType", "cxPaymentType"));
  Lines(report, contract,
        {{QT_TRANSLATE_NOOP("Software", "Payment Amount"), "Cost"},
         {QT_TRANSLATE_NOOP("Software", "Currency"), "Currency"},
         {QT_TRANSLATE_NOOP("Software", "Exchange Rate"), "ExchangeRate"},
         {QT_TRANSLATE_NOOP("Software", "Notes"), "Notes"}});
}

}  // namespace vex::client
