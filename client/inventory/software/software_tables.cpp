/*
 * Holds the asset and contract models of one product and makes them details of its record through
 * the SoftwareId column. LoadShape gives both models their fields with no rows, the Append calls
 * add defaulted rows under temporary ids, and DeleteRows removes rows by id.
 */
#include "client/inventory/software/software_tables.h"

#include "client/inventory/machines/machine_tables.h"
#include "client/shell/session/client_settings.h"
#include "vex/lib/temp_id.h"

namespace vex::client {

namespace {

// Stored payment types: assets default to a flat payment and contracts to a monthly one.
constexpr int kFlat = 0;
constexpr int kMonthly = 2;
// The stored value of the media list's "None".
constexpr const char* kNoMedia = "None";

// The currency is stored as a standard string value.
data::Value CurrencyValue(const QString& currency) { return data::Value(currency.toStdString()); }

}  // namespace

SoftwareTables::SoftwareTables() = default;

void SoftwareTables::AttachTo(RecordItem& product) {
  // Both tables link to the product through their SoftwareId column.
  product.AddDetail(asset_detail_, "SoftwareId");
  product.AddDetail(contract_detail_, "SoftwareId");
}

void SoftwareTables::LoadShape(const data::DataStream& stream) {
  // The one stream carries the definitions of both tables. Each table reads its own definition,
  // and its model then loads an empty dataset of those fields.
  for (ListTableModel* model : {&assets_, &contracts_}) {
    model->Table().LoadFrom(stream);
    model->Load(data::Dataset{model->Table().Name(), model->Table().GetFields(), {}});
  }
}

std::int32_t SoftwareTables::AppendAsset(std::int32_t product, const QString& currency) {
  // A temporary id, returned so that the item window can key its row on it.
  const std::int32_t id = lib::NewTempId();
  assets_.Append(NewModelRow(assets_, {{"Id", id},
                                       {"SoftwareId", product},
                                       {"AssetType", 0},
                                       {"LicenseType", 0},
                                       {"MediaType", std::string(kNoMedia)},
                                       {"LicenseCount", 0},
                                       {"Currency", CurrencyValue(currency)},
                                       {"ExchangeRate", 1.0},
                                       {"PaymentType", kFlat}}));
  return id;
}

std::int32_t SoftwareTables::AppendContract(std::int32_t product, const QString& currency, const QDateTime& start) {
  const std::int32_t id = lib::NewTempId();
  contracts_.Append(NewModelRow(contracts_, {{"Id", id},
                                             {"SoftwareId", product},
                                             {"AssetType", kContractAssetType},
                                             {"StartDate", FromQVariant(start, data::FieldType::kDateTime)},
                                             {"Currency", CurrencyValue(currency)},
                                             {"ExchangeRate", 1.0},
                                             {"PaymentType", kMonthly}}));
  return id;
}

void SoftwareTables::DeleteRows(ListTableModel& model, const std::vector<std::int32_t>& ids) {
  for (std::int32_t id : ids) {
    // An id that is not found gives a row below 0 and is skipped.
    if (const int row = MachineTables::RowOf(model, "Id", id); row >= 0) model.DeleteRow(row);
  }
}

QString NewRecordCurrency(const ClientSettings& settings) {
  // A blank or whitespace-only setting falls back to USD, while " EUR " gives "EUR".
  const QString currency = settings.ReadString("DefaultCurrency").trimmed();
  return currency.isEmpty() ? QStringLiteral("USD") : currency;
}

}  // namespace vex::client
