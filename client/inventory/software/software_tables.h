// The detail tables of a software product's window: its media and licence assets and its
// maintenance contracts, each a model that the window's grid and its item window share. New rows
// get the defaults of their kind; every change waits in the tables until the product is saved,
// all of them in the product's one call.
#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

#include "client/shell/lists/list_table_model.h"
#include "client/shell/lists/model_detail.h"
#include "client/shell/session/record_item.h"

namespace vex::client {

// The asset type of a maintenance contract (assets are below it).
inline constexpr int kContractAssetType = 3;

class SoftwareTables {
 public:
  SoftwareTables();
  SoftwareTables(const SoftwareTables&) = delete;
  SoftwareTables& operator=(const SoftwareTables&) = delete;

  // Makes the tables details of the product's record.
  void AttachTo(RecordItem& product);
  // Gives empty tables of the answer's fields (a new product's window).
  void LoadShape(const data::DataStream& stream);

  ListTableModel& Assets() { return assets_; }
  const ListTableModel& Assets() const { return assets_; }
  ListTableModel& Contracts() { return contracts_; }
  const ListTableModel& Contracts() const { return contracts_; }

  // A new licence-only asset of the product with a user licence, no media, a count of 0, paid
  // flat in the currency at rate 1, being appended; its temporary id.
  std::int32_t AppendAsset(std::int32_t product, const QString& currency);
  // A new maintenance contract of the product starting then, paid monthly in the currency at
  // rate 1, being appended; its temporary id.
  std::int32_t AppendContract(std::int32_t product, const QString& currency, const QDateTime& start);

  // Deletes the rows of those ids (the deletions go with the next save).
  static void DeleteRows(ListTableModel& model, const std::vector<std::int32_t>& ids);

 private:
  ListTableModel assets_{"SoftwareAssets"};
  ListTableModel contracts_{"SoftwareContracts"};
  ModelDetail asset_detail_{assets_};
  ModelDetail contract_detail_{contracts_};
};

// The currency of a new financial record: the client's "DefaultCurrency", else "USD".
QString NewRecordCurrency(const ClientSettings& settings);

}  // namespace vex::client
