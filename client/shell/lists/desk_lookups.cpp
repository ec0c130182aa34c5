/*
 * Looks up texts by key in the desk's server lists and keeps each currency's default exchange
 * rate. The free functions read a list that is already loaded. DeskLookups gets lists by name from
 * its DeskhubLists and loads them when needed. For currencies it edits the list's model and sends
 * the change with ApplyUpdates.
 */
#include "client/shell/lists/desk_lookups.h"

#include "vex/data/errors.h"
#include "vex/lib/text.h"

namespace vex::client {

std::string LookupText(const ServerList& list, const std::string& key_field, const data::Value& key,
                       const std::string& text_field) {
  // A Null key returns empty before the list is checked, so it never raises, even for an unread
  // list.
  if (key.IsNull()) return {};
  if (!list.Model().IsOpen()) throw data::DataError("A list of names was looked up before it was read");
  const data::ClientTable& table = list.Model().Table();
  const std::optional<std::size_t> row = table.Locate(key_field, key);
  if (!row) return {};
  return lib::VarToStr(ToVariant(table.Get(*row, text_field)));
}

QString UnlistedTechnicianText(const data::Value& name, const data::Value& archived) {
  // A name that is not a string shows as empty, and trimmed() then drops the leading space: an
  // archived user with no name shows as "(archived)".
  const QString shown = name.Holds<std::string>() ? QString::fromStdString(name.AsString()) : QString();
  const bool gone = !archived.IsNull() && archived.AsBoolean();
  return (gone ? Text("Lists", "%1 (archived)") : Text("Lists", "%1 (no help-desk right)")).arg(shown).trimmed();
}

std::string DeskLookups::CategoryName(const data::Value& id) { return ListedText("refCategories", id, "Category"); }

std::string DeskLookups::MachineName(const data::Value& id) { return ListedText("refMachineList", id, "MachineName"); }

std::string DeskLookups::ListedText(const std::string& list, const data::Value& id, const std::string& text_field) {
  ServerList& rows = lists_.List(list);
  // Require loads the list when it is not loaded and raises when that fails. A list that still is
  // not open afterwards is the rights case below.
  rows.Require();
  if (!rows.Model().IsOpen()) return {};  // a list the user's rights do not let him read
  return LookupText(rows, "Id", id, text_field);
}

int DeskLookups::CurrencyRow(const std::string& abbreviation) {
  ServerList& currencies = lists_.List("refCurrencies");
  currencies.Subscriber().EnsureLoaded();
  const ListTableModel& model = currencies.Model();
  for (int row = 0; row < model.rowCount(); ++row) {
    if (lib::SameText(lib::VarToStr(ToVariant(model.Value(row, "Abbreviation"))), abbreviation)) return row;
  }
  return -1;
}

void DeskLookups::SetDefaultExchange(const std::string& abbreviation, const data::Value& rate) {
  if (rate.IsNull() || lib::Trim(abbreviation).empty()) return;
  ServerList& currencies = lists_.List("refCurrencies");
  ListTableModel& model = currencies.Model();
  // CurrencyRow loads the list, so it has to run before the IsOpen check.
  int row = CurrencyRow(abbreviation);
  if (!model.IsOpen()) return;  // the refusal was shown when it loaded
  const int rate_column = model.FieldColumn("DefaultExchange");
  // The rate takes the column's field type, so the equality test below compares like with like and
  // an unchanged rate sends nothing to the server.
  const data::Value new_rate =
      rate.ConvertedTo(model.Table().GetFields().at(static_cast<std::size_t>(rate_column)).type);
  if (row >= 0 && model.Value(row, "DefaultExchange") == new_rate) return;
  if (row < 0) {
    // AppendNew leaves the new row current, so CurrentRow is the row that gets the abbreviation
    // and the rate.
    currencies.AppendNew();
    row = model.CurrentRow();
    model.setData(model.index(row, model.FieldColumn("Abbreviation")), QString::fromStdString(abbreviation));
  }
  model.setData(model.index(row, rate_column), ToQVariant(new_rate));
  currencies.ApplyUpdates();
}

std::optional<data::Value> DeskLookups::DefaultExchange(const std::string& abbreviation) {
  const int row = CurrencyRow(abbreviation);
  if (row < 0) return std::nullopt;
  return lists_.List("refCurrencies").Model().Value(row, "DefaultExchange");
}

}  // namespace vex::client
