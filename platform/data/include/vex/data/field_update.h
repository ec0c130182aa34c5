// An update command applied field by field, so that a save made from an older copy of a row
// neither undoes another user's change nor overwrites it unseen: a change writes only the columns
// whose field it changes, and only while the row is still there, still meets the live condition
// and still holds, in each column its user changed, the value the change carries as old or the one
// it writes, as a client reads it back: a flag by its truth, a number of a numeric column at the
// column's scale and then as the double a client holds, any other value in the column's own type,
// so that a value the database keeps otherwise than it was sent never looks changed. Otherwise
// nothing of the change is written and it fails with a message that says why. A record may be
// kept in several tables (a user: his contact and his configuration), or in one of several by
// the value of a field (a customer: a contact or an organisation).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "vex/data/connection.h"
#include "vex/data/dataset.h"

namespace vex::data {

struct UpdatedColumn {
  std::string column;
  std::string field;            // the column takes this field's new value; empty: `expression`
  std::string expression = {};  // without parameters, written whenever the change writes a field
  bool compared = true;    // false for one whose stored value a client need not have read
};

struct FieldUpdate {
  std::string table;
  std::string key_column = "Id";
  std::string key_field = "Id";  // the row is the one whose key holds this field's old value
  std::vector<UpdatedColumn> columns;
  std::string live = {};               // a condition on the row ("IsArchived = 0"); empty: any row
  std::string record = "This record";  // how the messages name the row
  // Of a record kept in one of several tables: the changes whose old value of `kind_field` names
  // this table's kind (without regard to case); an empty `kind_field` takes every change.
  std::string kind_field = {};
  std::string kind = {};
};

// The messages of a change that was not written.
std::string ChangedMeanwhileMessage(std::string_view record);
std::string ArchivedMeanwhileMessage(std::string_view record);
std::string GoneMeanwhileMessage(std::string_view record);
// The refusal of a change to a user's rights or groups ("This user's rights") as read before
// another user changed them.
std::string UserListChangedMeanwhileMessage(std::string_view list);

// Writes the update change `change` (its new values as the handlers left them) whose user made
// `arrived` into each table of `updates` that takes it, in order: "" when all of them took it,
// else the message of the first that refused it, or the one of a record gone when none takes it;
// then nothing of it is written. A column whose field the delta lacks keeps its value; a delta
// without the key field raises DataError.
std::string ApplyFieldUpdates(Connection& connection, const std::vector<FieldUpdate>& updates, const Delta& delta,
                              const Change& arrived, const Change& change);

}  // namespace vex::data
