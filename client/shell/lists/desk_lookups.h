// Texts looked up by id in the desk's lists for the record windows, and each currency's default
// exchange rate, kept in the currency list and on the server.
#pragma once

#include <QString>
#include <optional>
#include <string>

#include "client/shell/lists/deskhub_lists.h"

namespace vex::client {

// The text of `text_field` in the first row whose `key_field` equals `key`; empty for a Null key
// or no such row. A list that is not loaded raises data::DataError.
std::string LookupText(const ServerList& list, const std::string& key_field, const data::Value& key,
                       const std::string& text_field);

// A user the list of technicians does not hold (archived, or his help-desk right taken away since),
// as a box of technicians shows him: by his name, with why he is not offered.
QString UnlistedTechnicianText(const data::Value& name, const data::Value& archived);

class DeskLookups {
 public:
  explicit DeskLookups(DeskhubLists& lists) : lists_(lists) {}

  // The text of `text_field` in the row of the list (by its "Id") that holds the id, the list
  // loaded first when it is not (raising RefusalTold when that fails): what a printout or a
  // window shows fetches its names itself. Empty for a Null id, an id of no row, or a list the
  // user's rights do not let him read.
  std::string ListedText(const std::string& list, const data::Value& id, const std::string& text_field);
  std::string CategoryName(const data::Value& id);
  std::string MachineName(const data::Value& id);

  // The currency of that abbreviation (compared without regard to case; added when none has it)
  // takes the rate, and the change goes to the server. Nothing for a Null rate, a blank
  // abbreviation or the rate the currency already has. A change the server failed raises
  // ServerError.
  void SetDefaultExchange(const std::string& abbreviation, const data::Value& rate);
  // None when no currency has the abbreviation.
  std::optional<data::Value> DefaultExchange(const std::string& abbreviation);

 private:
  // The row of the currency in the loaded list, or -1.
  int CurrencyRow(const std::string& abbreviation);

  DeskhubLists& lists_;
};

}  // namespace vex::client
