// An update command applied field by field, so that a save made from an older copy of a row
// neither undoes another user's change nor overwrites it unseen: a change writes only the columns
// whose field it changes, and only while the row is still there, still meets the live condition
// and still holds, in each column its user changed, the value the change carries as old or the one
// it writes (compared by the database in the column's own type, so that an unchanged value never
// looks changed). Otherwise nothing of the change is written and it fails with a message that
// says why.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "vex/data/connection.h"
#include "vex/data/dataset.h"

namespace vex::data {

struct UpdatedColumn {
  std::string column;
  std::string field;       // the column takes this field's new value; empty: `expression`
  std::string expression;  // without parameters, written whenever the change writes a field
  bool compared = true;    // false for one whose stored value a client need not have read
};

struct FieldUpdate {
  std::string table;
  std::string key_column = "Id";
  std::string key_field = "Id";  // the row is the one whose key holds this field's old value
  std::vector<UpdatedColumn> columns;
  std::string live;                    // a condition on the row ("IsArchived = 0"); empty: any row
  std::string record = "This record";  // how the messages name the row
};

// The messages of a change that was not written.
std::string ChangedMeanwhileMessage(std::string_view record);
std::string ArchivedMeanwhileMessage(std::string_view record);
std::string GoneMeanwhileMessage(std::string_view record);

// Writes the update change `change` (its new values as the handlers left them) whose user made
// `arrived`: "" when it was applied, else the message of the change, nothing of it written. A
// column whose field the delta lacks keeps its value; a delta without the key field raises
// DataError.
std::string ApplyFieldUpdate(Connection& connection, const FieldUpdate& update, const Delta& delta,
                             const Change& arrived, const Change& change);

}  // namespace vex::data
