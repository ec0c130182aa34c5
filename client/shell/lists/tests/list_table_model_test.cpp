// The list model's edit states and what reaches the change log, and a reload that meets an edit.
#include "client/shell/lists/list_table_model.h"

#include <gtest/gtest.h>

#include "client/shell/lists/table_fields.h"
#include "client/shell/lists/tests/local_zone.h"
#include "client/shell/lists/wall_clock.h"
#include "vex/data/errors.h"

namespace vex::client {
namespace {

using data::FieldType;

// Builds three help-call rows keyed on Id, with OwnerName read-only. Rows 11, 12 and 13 each have
// the subject "Call <id>", priority 3 and owner Ann, so model row 1 is Id 12 and column 1 is its
// Subject.
data::Dataset Calls() {
  data::Dataset calls{"Helpcalls",
                      {{"Id", FieldType::kInt32, 0, data::kFieldKey},
                       {"Subject", FieldType::kString, 255, 0},
                       {"Priority", FieldType::kInt32, 0, 0},
                       {"OwnerName", FieldType::kString, 100, data::kFieldReadOnly}},
                      {}};
  for (std::int32_t id : {11, 12, 13}) calls.rows.push_back({id, "Call " + std::to_string(id), 3, "Ann"});
  return calls;
}

// Takes one model through browse, edit, insert and delete. It checks that only posted work reaches
// the table's change log, in the order it was posted.
TEST(ListTableModelTest, EditsAreHeldApartUntilPosted) {
  ListTableModel model("Helpcalls");
  model.Load(Calls());
  EXPECT_EQ(model.CurrentRow(), 0);
  // Two edits are refused. Text put into the Int32 Priority column returns false, and so does any
  // value put into the read-only OwnerName column. Both leave the model browsing.
  EXPECT_FALSE(model.setData(model.index(1, 2), "high")) << "not a number";
  EXPECT_FALSE(model.setData(model.index(1, 3), "Bob")) << "read-only field";
  EXPECT_EQ(model.State(), EditState::kBrowse);

  // An accepted edit shows through data() at once but stays out of the table until it is posted.
  // So HasChanges is still false here, and Cancel brings back "Call 12".
  ASSERT_TRUE(model.setData(model.index(1, 1), QString("Printer jam")));
  EXPECT_EQ(model.State(), EditState::kEdit);
  EXPECT_EQ(model.data(model.index(1, 1)).toString(), "Printer jam");
  EXPECT_FALSE(model.Table().HasChanges());
  model.Cancel();
  EXPECT_EQ(model.data(model.index(1, 1)).toString(), "Call 12");

  ASSERT_TRUE(model.setData(model.index(1, 1), QString("Printer jam")));
  // Editing row 2 while row 1 is still being edited posts row 1 first. That is why the delta below
  // holds two updates although only one Post comes before the Append.
  ASSERT_TRUE(model.setData(model.index(2, 2), 1)) << "editing another row posts the first";
  model.Post();
  // Append with -1 as the Id adds a fourth row and switches to insert state. The next Post commits
  // it, and DeleteRow(0) then removes the row whose Id is 11.
  model.Append({-1, "New call", 2, {}});
  EXPECT_EQ(model.rowCount(), 4);
  EXPECT_EQ(model.State(), EditState::kInsert);
  model.Post();
  model.DeleteRow(0);

  // Four changes are expected, in posting order. First the update of Id 12, which keeps its old
  // subject; then the update of Id 13 to priority 1; then the insert; then the delete, which is
  // found by its old Id 11.
  const data::Delta delta = model.Table().BuildDelta();
  ASSERT_EQ(delta.changes.size(), 4u);
  EXPECT_EQ(delta.changes[0].kind, data::ChangeKind::kUpdate);
  EXPECT_EQ(delta.changes[0].new_values[1], data::Value("Printer jam"));
  EXPECT_EQ(delta.changes[0].old_values[1], data::Value("Call 12"));
  EXPECT_EQ(delta.changes[1].new_values[2], data::Value(1));
  EXPECT_EQ(delta.changes[2].kind, data::ChangeKind::kInsert);
  EXPECT_EQ(delta.changes[3].kind, data::ChangeKind::kDelete);
  EXPECT_EQ(delta.changes[3].old_values[0], data::Value(11));
}

// A zone whose offset of 1899 was not whole minutes and that keeps summer time, and zones whose
// clock skips a midnight or an hour of the night: every stored time is one, at its place.
TEST(ListTableModelTest, DateTimesKeepTheirTimeOfDayInAnyZone) {
  {
    // The Paris block checks a summer round trip. A stored 09:00 shows as wall-clock 09:00, and
    // half an hour added to the shown time stores back as 09:30.
    const testing::LocalZone zone("Europe/Paris");
    const lib::DateTime summer_morning = lib::EncodeDateTime({2024, 7, 27, 9, 0, 0, 0});
    const QDateTime shown = ToQVariant(data::Value(summer_morning)).toDateTime();
    EXPECT_EQ(shown, WallClock(QDate(2024, 7, 27), QTime(9, 0)));
    EXPECT_EQ(FromQVariant(shown.addSecs(1800), FieldType::kDateTime),
              data::Value(lib::EncodeDateTime({2024, 7, 27, 9, 30, 0, 0})));
    // The expectation is built with WallClock rather than a fixed offset, so the shown time must
    // be the plain local time of day for that date.
    EXPECT_EQ(ToQDateTime(lib::DateTime{-1.25}), WallClock(QDate(1899, 12, 29), QTime(6, 0)));
  }
  // Each case pairs a zone with a local time its clock jumps over. Beirut is checked at and after
  // midnight, Paris at 02:30 and Santiago at midnight.
  const struct {
    const char* zone;
    lib::DateTimeParts skipped;
  } cases[] = {{"Asia/Beirut", {2026, 3, 29, 0, 0, 0, 0}},
               {"Asia/Beirut", {2026, 3, 29, 0, 15, 0, 0}},
               {"Europe/Paris", {2026, 3, 29, 2, 30, 0, 0}},
               {"America/Santiago", {2026, 9, 6, 0, 0, 0, 0}}};
  for (const auto& one : cases) {
    const testing::LocalZone zone(one.zone);
    // The stored value is encoded straight from the skipped parts, so no valid local instant in
    // the zone has that time.
    const lib::DateTime stored = lib::EncodeDateTime(one.skipped);
    const QDateTime shown = ToQDateTime(stored);
    // Labels every failure in this iteration with the zone and the shown time, since all four
    // cases run the same assertions.
    SCOPED_TRACE(std::string(one.zone) + " " + shown.toString("yyyy-MM-dd HH:mm").toStdString());
    // The shown value must be valid and equal the same wall-clock date and time. SkippedByTheClock
    // must flag it but not the time an hour earlier. A round trip through QVariant must give back
    // exactly the stored value, so saving never moves a skipped time.
    ASSERT_TRUE(shown.isValid());
    EXPECT_EQ(shown, WallClock(QDate(one.skipped.year, one.skipped.month, one.skipped.day),
                               QTime(one.skipped.hour, one.skipped.minute)));
    EXPECT_TRUE(SkippedByTheClock(shown)) << "the zone's clock skips it";
    EXPECT_FALSE(SkippedByTheClock(shown.addSecs(-3600))) << "an hour before, it does not";
    EXPECT_EQ(FromQVariant(ToQVariant(data::Value(stored)), FieldType::kDateTime), data::Value(stored));
  }
}

// Appending and then cancelling removes the draft entirely. Three rows remain, the table logs
// nothing, and the current row is expected to be 2, the last loaded row.
TEST(ListTableModelTest, CancelledInsertLeavesNoRow) {
  ListTableModel model("Helpcalls");
  model.Load(Calls());
  model.Append({-1, "Draft", 3, {}});
  model.Cancel();
  EXPECT_EQ(model.rowCount(), 3);
  EXPECT_FALSE(model.Table().HasChanges());
  EXPECT_EQ(model.CurrentRow(), 2);
}

// A speaker speaks while a row is being edited: the edit survives, and the reload runs after it.
TEST(ListTableModelTest, ReloadWaitsForTheEditAndKeepsTheRowByKey) {
  ListTableModel model("Helpcalls");
  model.Load(Calls());
  // The subscriber and model are wired both ways. The subscriber reloads through on_refresh and
  // finds rows by the Id key; the model reports edits to it through SetSubscriber.
  lib::RefreshSubscriber subscriber("refHelpcalls");
  subscriber.SetDataset(&model);
  subscriber.SetKeyField("Id");
  model.SetSubscriber(&subscriber);
  int reloads = 0;
  // Each reload counts itself and loads the same rows with a new Id 10 row in front, so every
  // earlier row moves down by one.
  subscriber.on_refresh = [&] {
    ++reloads;
    data::Dataset fresh = Calls();
    fresh.rows.insert(fresh.rows.begin(), {10, "Newer call", 1, "Ann"});
    model.Load(fresh);
  };
  lib::RefreshSpeaker helpcalls;
  subscriber.Listen(helpcalls);

  // Row 1 is Id 12, the row being edited.
  model.SetCurrentRow(1);
  ASSERT_TRUE(model.setData(model.index(1, 1), QString("Still typing")));
  // A speak during an edit must not reload. The count stays 0 and the typed text is still shown.
  helpcalls.Speak();
  EXPECT_EQ(reloads, 0);
  EXPECT_EQ(model.data(model.index(1, 1)).toString(), "Still typing");
  // Posting ends the edit, but the change still sits unsent in the table. So the refresh stays
  // pending instead of running.
  model.Post();
  EXPECT_EQ(reloads, 0) << "the posted change is not sent yet: a reload would drop it";
  EXPECT_TRUE(subscriber.RefreshPending());

  // Merging the built delta clears the table's changes. Only after that does EditEnded run the
  // pending reload, exactly once.
  model.Table().MergeProcessed(model.Table().BuildDelta());  // as the server's answer would
  subscriber.EditEnded();
  EXPECT_EQ(reloads, 1);
  // After the reload Id 12 sits at row 2 and is still current. The row is followed by its Id, not
  // by its old position 1.
  EXPECT_EQ(model.Value(model.CurrentRow(), "Id"), data::Value(12)) << "the row moved down by one and is still current";
}

// A page that hears of a reload (and may start another) reads the current row of the new rows.
TEST(ListTableModelTest, AReloadMovesTheCurrentRowIntoTheNewRowsBeforeItIsHeardOf) {
  // Starts at row 2 (Id 13) so that the first reload has to move the current row.
  ListTableModel model("Helpcalls");
  model.Load(Calls());
  model.SetCurrentRow(2);
  std::vector<lib::Variant> heard;
  // Connected after the first Load, so only the two later loads are recorded. Each reset records
  // the current Id as seen at that moment.
  QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { heard.push_back(model.CurrentValue("Id")); });
  data::Dataset one = Calls();
  one.rows.resize(1);
  // One row remains, so the current row moves from 2 to 0, and the handler hears Id 11. Loading no
  // rows then gives an empty Variant and a current row of -1.
  model.Load(one);
  model.Load(data::Dataset{"Helpcalls", Calls().fields, {}});
  EXPECT_EQ(heard, (std::vector<lib::Variant>{std::int32_t{11}, lib::Variant{}}));
  EXPECT_EQ(model.CurrentRow(), -1);
}

// The flags the client gives each list's fields over those the server sent.
TEST(TableFieldsTest, KeysFieldsNotSentAndReadOnlyLists) {
  // Each case gives a list name, its field names, and the flags the server put on every field. It
  // then gives the keys, unsent fields and whole-list read-only state expected after
  // ApplyTableFields.
  struct Case {
    const char* list;
    std::vector<const char*> fields;
    std::uint32_t server_flags;  // on every field
    std::vector<std::string> keys;
    std::vector<std::string> not_sent;
    bool read_only;
  };
  // In these cases the client's table overrides the server. Help calls gain the key Id and leave
  // AssignedTo unsent. Customers keep two of the three server keys. Categories become read-only
  // and leave ArticleCount unsent. Machine makes lose the key the server gave.
  for (const Case& c : {Case{"refHelpcalls", {"Id", "Subject", "AssignedTo"}, 0, {"Id"}, {"AssignedTo"}, false},
                        Case{"refPlatforms", {"Platform"}, 0, {"Platform"}, {}, false},
                        Case{"refCustomerList", {"Id", "CustomerType", "CustomerName"}, data::kFieldKey, {"Id", "CustomerType"}, {}, false},
                        Case{"refCategories", {"Id", "Category", "ArticleCount"}, 0, {"Id"}, {"ArticleCount"}, true},
                        Case{"refMachineMakeList", {"Make"}, data::kFieldKey, {}, {}, false}}) {
    data::Dataset dataset{"Rows", {}, {}};
    for (const char* field : c.fields) dataset.fields.push_back({field, FieldType::kString, 50, c.server_flags});
    ApplyTableFields(c.list, dataset);
    std::vector<std::string> keys, not_sent;
    // Starts true and is ANDed over every field, so a list counts as read-only only when each of
    // its fields is.
    bool all_read_only = true;
    for (const data::FieldDef& field : dataset.fields) {
      if (field.IsKey()) keys.push_back(field.name);
      if (field.IsNotSent()) not_sent.push_back(field.name);
      all_read_only = all_read_only && field.IsReadOnly();
    }
    EXPECT_EQ(keys, c.keys) << c.list;
    EXPECT_EQ(not_sent, c.not_sent) << c.list;
    EXPECT_EQ(all_read_only, c.read_only) << c.list;
  }
}

// The server flags no key on the help-call list, whose first field is not its key: its rows are
// still deleted and merged by Id, never by a value many rows share.
TEST(TableFieldsTest, ListsWithoutAKeyDeleteByTheirId) {
  data::Dataset calls = Calls();
  // Clears every server flag and puts a Priority2 column holding 9 in each row first. The first
  // column now shares one value across all rows, and Id moves to index 1.
  for (data::FieldDef& field : calls.fields) field.flags = 0;
  calls.fields.insert(calls.fields.begin(), {"Priority2", FieldType::kInt32, 0, 0});
  for (data::Row& row : calls.rows) row.insert(row.begin(), data::Value(9));
  // ApplyTableFields must mark Id as the key by its name. Deleting row 1 then logs the old Id 12,
  // and merging leaves no changes behind.
  ApplyTableFields("refHelpcalls", calls);
  ListTableModel model("Helpcalls");
  model.Load(calls);
  model.DeleteRow(1);
  const data::Delta delta = model.Table().BuildDelta();
  model.Table().MergeProcessed(delta);
  EXPECT_FALSE(model.Table().HasChanges());
  EXPECT_EQ(delta.changes.at(0).old_values[1], data::Value(12));
  EXPECT_TRUE(data::FindField(model.Table().GetFields(), "Id").has_value());
  EXPECT_TRUE(model.Table().GetFields()[1].IsKey());
}

// A new row's values come from the list's table of defaults, in the types the server sent.
TEST(TableFieldsTest, NewRowsTakeTheirListsDefaults) {
  // Each case lists a table's fields with their server types and the row NewRowValues must return.
  // An empty Value marks a field left without a value. The defaults take the field's type, such as
  // 1.0 for a double and an Int64 -1 for CategoryId.
  struct Case {
    const char* list;
    std::vector<std::pair<const char*, FieldType>> fields;
    data::Row expected;
  };
  for (const Case& c :
       {Case{"refHelpcalls",
             {{"Id", FieldType::kInt32}, {"Subject", FieldType::kString}, {"Status", FieldType::kInt32},
              {"Priority", FieldType::kInt32}, {"ResponseRequired", FieldType::kBoolean},
              {"PreferedResponseMethod", FieldType::kInt32}},
             {{}, {}, 0, 3, true, 0}},
        Case{"refMonitors",
             {{"Id", FieldType::kInt32}, {"ScanFri", FieldType::kInt32}, {"FriStart", FieldType::kInt32},
              {"FriStop", FieldType::kInt32}, {"ThreadMax", FieldType::kInt32}, {"ScanUnaudited", FieldType::kBoolean},
              {"AuditPeriod", FieldType::kInt32}},
             {{}, 0, 0, 24, 1, true, {}}},
        Case{"refCurrencies", {{"DefaultExchange", FieldType::kDouble}}, {1.0}},
        Case{"refIgnores", {{"AutoChange", FieldType::kBoolean}, {"AlertType", FieldType::kInt32}}, {true, {}}},
        Case{"refArticles", {{"CategoryId", FieldType::kInt64}}, {std::int64_t{-1}}},
        Case{"refTasks", {{"Priority", FieldType::kInt32}}, {{}}}}) {
    data::Fields fields;
    // Only the name and type are set, with size and flags at zero. So the defaults can depend only
    // on the list name and the field types.
    for (auto [name, type] : c.fields) fields.push_back({name, type, 0, 0});
    EXPECT_EQ(NewRowValues(c.list, fields), c.expected) << c.list;
  }
}

// The table decides which fields are required, whatever the server flagged; an empty one is
// refused when the row is posted, naming the field, and the edit stays open.
TEST(TableFieldsTest, PostingARowWithARequiredFieldEmptyIsRefused) {
  // The server marks only Question as required, and the single existing row has an empty Question.
  data::Dataset articles{"Articles",
                         {{"Id", FieldType::kInt32, 0, 0},
                          {"CategoryId", FieldType::kInt32, 0, 0},
                          {"Subject", FieldType::kString, 255, 0},
                          {"Question", FieldType::kMemo, 0, data::kFieldRequired}},
                         {{7, 1, "Printing", {}}}};
  ApplyTableFields("refArticles", articles);
  // ApplyTableFields removes the server's required flag from Question. That is why the failed post
  // below names Subject and not Question.
  EXPECT_FALSE(articles.fields[3].flags & data::kFieldRequired) << "not required by the table";
  ListTableModel model("Articles");
  model.Load(articles);
  // The new row takes the refArticles defaults: CategoryId becomes -1 and Subject is left empty.
  model.Append(NewRowValues("refArticles", model.Table().GetFields()));
  EXPECT_EQ(model.Value(1, "CategoryId"), data::Value(-1));
  // Post must throw DataError with a message naming Subject. Afterwards the model is still in
  // insert state and the table has logged nothing.
  try {
    model.Post();
    ADD_FAILURE() << "posted without a subject";
  } catch (const data::DataError& error) {
    EXPECT_EQ(std::string(error.what()), "The field Subject needs a value.");
  }
  EXPECT_EQ(model.State(), EditState::kInsert);
  EXPECT_FALSE(model.Table().HasChanges());

  // Once Subject is filled in, the same insert posts and the table records a change.
  ASSERT_TRUE(model.setData(model.index(1, 2), QString("Scanning")));
  model.Post();
  EXPECT_TRUE(model.Table().HasChanges());

  // Emptying the existing row's Subject is accepted as an edit but refused at Post. Cancel then
  // brings back "Printing".
  ASSERT_TRUE(model.setData(model.index(0, 2), QVariant()));
  EXPECT_THROW(model.Post(), data::DataError) << "an edit that empties it is refused too";
  model.Cancel();
  EXPECT_EQ(model.Value(0, "Subject"), data::Value("Printing"));
}

}  // namespace
}  // namespace vex::client
