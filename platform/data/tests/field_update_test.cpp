// An update command applied field by field, on a table with a column of every type the catalog
// keeps: a value read through the dataset and sent back as old never looks changed, whatever its
// type, while one another writer changed since fails the change; a change writes only what it
// alters, so two saves of different fields from the same read both stand; a row archived or gone
// since it was read takes nothing and says so.
#include <gtest/gtest.h>

#include <optional>

#include "test_database.h"
#include "value_printer.h"
#include "vex/data/business_processor.h"

namespace vex::data {
namespace {

using testing::TestDatabase;

constexpr char kRecord[] = "This kind";

Fields KindFields() {
  return {{"Id", FieldType::kInt32, 0, kFieldKey}, {"Stamp", FieldType::kDateTime, 0, 0},
          {"Money", FieldType::kDouble, 0, 0},     {"Ratio", FieldType::kDouble, 0, 0},
          {"Rate", FieldType::kDouble, 0, 0},      {"Code", FieldType::kString, 3, 0},
          {"Label", FieldType::kString, 50, 0},    {"Name", FieldType::kString, 50, 0},
          {"Notes", FieldType::kMemo, 0, 0},       {"Flag", FieldType::kBoolean, 0, 0},
          {"Count", FieldType::kInt32, 0, 0},      {"Big", FieldType::kInt64, 0, 0},
          {"Picture", FieldType::kBlob, 0, 0},     {"Share", FieldType::kDouble, 0, 0},
          {"Level", FieldType::kInt32, 0, 0},      {"Touched", FieldType::kDateTime, 0, kFieldReadOnly}};
}

Fields KindNoteFields() {
  return {{"Id", FieldType::kInt32, 0, kFieldKey},
          {"Label", FieldType::kString, 50, 0},
          {"Remark", FieldType::kMemo, 0, 0}};
}

// The kinds' processor: its before-change handler stamps Count on a change that sets Notes to
// "stamp", as service handlers set fields their users never typed.
struct KindProcessing {
  KindProcessing() {
    schema.AddDataset({"Kinds", "SELECT * FROM qmKinds WHERE IsArchived = 0 ORDER BY Id", "qmKinds", KindFields()});
    FieldUpdate update;
    update.table = "qmKinds";
    update.live = "IsArchived = 0";
    update.record = kRecord;
    for (const FieldDef& field : KindFields()) {
      if (!field.IsKey() && !field.IsReadOnly()) update.columns.push_back({field.name, field.name, "", true});
    }
    update.columns.push_back({"Touched", "", "LOCALTIMESTAMP", true});
    schema.AddCommand({"Update_Kinds", "UPDATE qmKinds SET Label = :Label WHERE Id = :OLD_Id", "qmKinds", {update}});
    // A kind with its note, kept in two tables.
    schema.AddDataset({"KindNotes",
                       "SELECT k.Id, k.Label, n.Remark FROM qmKinds k JOIN qmKindNotes n ON n.KindId = k.Id", "qmKinds",
                       KindNoteFields()});
    FieldUpdate label{.table = "qmKinds", .columns = {{"Label", "Label"}}, .record = kRecord};
    FieldUpdate remark{.table = "qmKindNotes", .key_column = "KindId", .columns = {{"Remark", "Remark"}}};
    schema.AddCommand({"Update_KindNotes", "", "qmKinds", {label, remark}});
    processors.Add({.name = "bizKindNotes", .dataset = "KindNotes", .update_command = "Update_KindNotes"});
    handlers.AddBeforeChange("Stamp", [](ChangeContext& change) {
      if (change.NewValue("Notes") == Value("stamp")) change.SetNewValue("Count", 99);
    });
    processors.Add(
        {.name = "bizKinds", .dataset = "Kinds", .update_command = "Update_Kinds", .before_change = "Stamp"});
  }
  Schema schema;
  HandlerRegistry handlers;
  BusinessProcessors processors{schema, handlers};
};

class FieldUpdateTest : public ::testing::Test {
 protected:
  FieldUpdateTest() {
    database_.Run(
        "CREATE EXTENSION IF NOT EXISTS citext;"
        "CREATE TABLE qmKinds (Id integer GENERATED ALWAYS AS IDENTITY PRIMARY KEY, IsArchived smallint NOT NULL "
        "DEFAULT 0, Stamp timestamp(3), Money numeric(19,4), Ratio real, Rate double precision, Code char(3), "
        "Label varchar(50), Name citext, Notes text, Flag smallint, Count integer, Big bigint, Picture bytea, "
        "Share numeric(5,2), Level smallint, Touched timestamp(3));"
        "CREATE TABLE qmKindNotes (KindId integer PRIMARY KEY, Remark text)");
  }

  // The row as a client reads it.
  Row Read() {
    const Dataset kinds = processing_.schema.OpenDataset(database_.Db(), "Kinds");
    EXPECT_EQ(kinds.rows.size(), 1u);
    return kinds.rows.empty() ? Row(KindFields().size()) : kinds.rows[0];
  }

  // Sends one update from `read` setting the fields; answers the processed change.
  Change Save(const Row& read, const std::vector<std::pair<std::string, Value>>& values) {
    Row changed = read;
    for (const auto& [field, value] : values) changed[Index(field)] = value;
    ApplyCall call;
    const std::vector<Delta> processed = processing_.processors.Apply(
        database_.Db(),
        {Delta{"Kinds", KindFields(), {{1, ChangeKind::kUpdate, ChangeStatus::kPending, "", read, changed}}}}, call);
    return processed.at(0).changes.at(0);
  }

  static std::size_t Index(const std::string& field) { return FieldIndex(KindFields(), field, "Kinds"); }
  std::string Query(const std::string& sql) { return std::string(database_.Db().Execute(sql).Text(0, 0)); }

  TestDatabase database_;
  KindProcessing processing_;
};

// A column's stored value (a literal), a value a user puts in its place and another one.
struct TypeCase {
  std::string name;
  std::string column;
  std::string stored;
  Value typed;
  Value other;
};

void PrintTo(const TypeCase& c, std::ostream* out) { *out << c.name; }

class ColumnTypeTest : public FieldUpdateTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(ColumnTypeTest, AValueAsReadNeverLooksChangedAndOneChangedSinceFailsTheChange) {
  const TypeCase& c = GetParam();
  database_.Run("INSERT INTO qmKinds (" + c.column + ") VALUES (" + c.stored + ")");
  const Row read = Read();

  const Change saved = Save(read, {{c.column, c.typed}});
  EXPECT_EQ(saved.status, ChangeStatus::kApplied) << saved.message;
  EXPECT_EQ(Read()[Index(c.column)], c.typed);

  // The same read again: the stored value is no longer the one it carries as old, unless it is
  // already the one it writes.
  EXPECT_EQ(Save(read, {{c.column, c.typed}}).status, ChangeStatus::kApplied);
  const Change conflicting = Save(read, {{c.column, c.other}});
  EXPECT_EQ(conflicting.status, ChangeStatus::kFailed);
  EXPECT_EQ(conflicting.message, ChangedMeanwhileMessage(kRecord));
  EXPECT_EQ(Read()[Index(c.column)], c.typed);
}

INSTANTIATE_TEST_SUITE_P(
    Types, ColumnTypeTest,
    ::testing::Values(
        TypeCase{"TimestampWithMilliseconds", "Stamp", "'2024-02-29 23:59:59.999'", lib::DateTime{45000.25},
                 lib::DateTime{45001.5}},
        TypeCase{"Money", "Money", "1234567.8912", 5.5, 6.0},
        TypeCase{"MoneyWithoutAnExactDouble", "Money", "0.1", 0.7, 0.3},
        TypeCase{"Real", "Ratio", "0.1", 0.2, 0.3},
        TypeCase{"DoublePrecision", "Rate", "0.30000000000000004", 1.5, 0.1},
        TypeCase{"CharPaddedWithBlanks", "Code", "'EU'", "USD", "GBP"},
        TypeCase{"VarcharWithTrailingBlanks", "Label", "'abc  '", "abc", "abd"},
        TypeCase{"Citext", "Name", "'MiXeD Case'", "mixed case, changed", "other"},
        TypeCase{"TextOfManyLines", "Notes", "E'line\\n\u00e9t\u00e9 \\\\ '' :OLD_Id'", "other", "third"},
        TypeCase{"SmallintFlag", "Flag", "1", false, Value()},
        TypeCase{"SmallintFlagKeptAsMinusOne", "Flag", "-1", false, Value()},
        TypeCase{"MoneyAtItsLastDecimal", "Money", "12.3457", 12.3458, 12.3459},
        TypeCase{"IntegerAtItsLeast", "Count", "-2147483648", 1, 2},
        TypeCase{"BigintBeyondADouble", "Big", "9007199254740993", std::int64_t{1}, std::int64_t{2}},
        TypeCase{"Bytea", "Picture", "'\\x00ff10'::bytea", Blob{1, 2}, Blob{}},
        TypeCase{"Null", "Label", "NULL", "set", "other"}),
    [](const ::testing::TestParamInfo<TypeCase>& info) { return info.param.name; });

// What a window sends of a value the column keeps otherwise, and what it then sends in its place.
struct KeptCase {
  std::string name;
  std::string column;
  std::string stored;  // a literal
  std::optional<Value> sent;  // none: the window saves only the second value
  Value then;
};

void PrintTo(const KeptCase& c, std::ostream* out) { *out << c.name; }

class KeptValueTest : public FieldUpdateTest, public ::testing::WithParamInterface<KeptCase> {};

// A window keeps what it sent as what it read; the column kept it at its own scale, or a bulk load
// stored a flag as another number than 1, or a number beyond a double's digits: none of it looks
// like another user's change to the window's next save.
TEST_P(KeptValueTest, TheWindowsNextChangeOfTheValueStands) {
  const KeptCase& c = GetParam();
  database_.Run("INSERT INTO qmKinds (" + c.column + ") VALUES (" + c.stored + ")");
  Row window = Read();
  if (c.sent) {
    const Change first = Save(window, {{c.column, *c.sent}});
    ASSERT_EQ(first.status, ChangeStatus::kApplied) << first.message;
    window[Index(c.column)] = *c.sent;
  }
  const Change next = Save(window, {{c.column, c.then}});
  EXPECT_EQ(next.status, ChangeStatus::kApplied) << next.message;
  EXPECT_EQ(Read()[Index(c.column)], c.then);
}

INSTANTIATE_TEST_SUITE_P(
    Values, KeptValueTest,
    ::testing::Values(KeptCase{"MoneyWithMoreDecimalsThanKept", "Money", "0", 12.34567, 20.0},
                      KeptCase{"MoneyOfASumOfTenths", "Money", "0", 0.1 + 0.2, 1.5},
                      KeptCase{"MoneyOfAThird", "Money", "0", 1.0 / 3, 2.25},
                      KeptCase{"MoneyBeyondADoublesDigits", "Money", "123456789012345.6789", std::nullopt, 1.0},
                      KeptCase{"MoneyOfSixteenDigits", "Money", "0", 123456789012.3456, 1.0},
                      KeptCase{"MoneyAtTheColumnsLargest", "Money", "999999999999999.9999", std::nullopt, 1.0},
                      KeptCase{"FlagKeptAsMinusOne", "Flag", "-1", std::nullopt, false},
                      KeptCase{"FlagKeptAsTwo", "Flag", "2", std::nullopt, false}),
    [](const ::testing::TestParamInfo<KeptCase>& info) { return info.param.name; });

// A number sent, its column, and what the change answers and leaves stored.
struct RangeCase {
  std::string name;
  std::string column;
  Value sent;
  std::string refusal;  // empty: the change stands
  std::string stored;
};

void PrintTo(const RangeCase& c, std::ostream* out) { *out << c.name; }

class NumberRangeTest : public FieldUpdateTest, public ::testing::WithParamInterface<RangeCase> {};

// A numeric column keeps the decimal a number reads as, at the column's scale, a real the nearest
// single-precision number and a smallint a whole number of its range; a number one cannot hold
// fails its change naming the field, and nothing of it is stored.
TEST_P(NumberRangeTest, ANumberIsKeptAsItReadsOrRefusedNamingItsField) {
  const RangeCase& c = GetParam();
  database_.Run("INSERT INTO qmKinds (Label) VALUES ('kept')");
  const Change saved = Save(Read(), {{c.column, c.sent}, {"Label", "changed"}});
  EXPECT_EQ(saved.message, c.refusal);
  EXPECT_EQ(saved.status, c.refusal.empty() ? ChangeStatus::kApplied : ChangeStatus::kFailed);
  EXPECT_EQ(Query("SELECT Label || '|' || coalesce(CAST(" + c.column + " AS text), 'null') FROM qmKinds"), c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, NumberRangeTest,
    ::testing::Values(
        RangeCase{"MoneyOfSixteenDigits", "Money", 123456789012.3456, "", "changed|123456789012.3456"},
        RangeCase{"LargestMoneyOfFifteenDigits", "Money", 999999999999999.0, "", "changed|999999999999999.0000"},
        RangeCase{"MoneyAtItsBound", "Money", 1e15,
                  "The value of \"Money\" is too large: it holds at most 15 digits before the decimal point, and "
                  "1000000000000000 was given",
                  "kept|null"},
        RangeCase{"NegativeMoneyAtItsBound", "Money", -1e15,
                  "The value of \"Money\" is too large: it holds at most 15 digits before the decimal point, and "
                  "-1000000000000000 was given",
                  "kept|null"},
        RangeCase{"ShareBelowItsBound", "Share", 999.994, "", "changed|999.99"},
        RangeCase{"ShareRoundedUpToItsBound", "Share", 999.995,
                  "The value of \"Share\" is too large: it holds at most 3 digits before the decimal point, and "
                  "999.995 was given",
                  "kept|null"},
        RangeCase{"RatioRoundedDownToTheLargestReal", "Ratio", 3.4028235e38, "", "changed|3.4028235e+38"},
        RangeCase{"RatioBeyondTheLargestReal", "Ratio", 3.40282357e38,
                  "The value of \"Ratio\" is too large: it holds numbers up to 3.4e+38 either side of zero, and "
                  "3.40282357e+38 was given",
                  "kept|null"},
        RangeCase{"RatioOfTheLeastReal", "Ratio", 1e-45, "", "changed|1e-45"},
        RangeCase{"RatioRoundedToZero", "Ratio", -7e-46,
                  "The value of \"Ratio\" is too near zero: it holds none nearer than 1.4e-45 but zero itself, and "
                  "-7e-46 was given",
                  "kept|null"},
        RangeCase{"RatioOfZero", "Ratio", 0.0, "", "changed|0"},
        RangeCase{"LevelAtItsBound", "Level", 32767, "", "changed|32767"},
        RangeCase{"LevelBeyondItsBound", "Level", -32769,
                  "The value of \"Level\" is out of range: it holds whole numbers from -32,768 to 32,767, and "
                  "-32769 was given",
                  "kept|null"}),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return info.param.name; });

TEST_F(FieldUpdateTest, TwoSavesOfDifferentFieldsFromOneReadBothStand) {
  database_.Run("INSERT INTO qmKinds (Label, Notes, Count) VALUES ('first', 'notes', 1)");
  const Row read = Read();
  EXPECT_EQ(Save(read, {{"Label", "by A"}}).status, ChangeStatus::kApplied);
  EXPECT_EQ(Save(read, {{"Notes", "by B"}}).status, ChangeStatus::kApplied);
  EXPECT_EQ(Query("SELECT Label || '|' || Notes || '|' || Count || '|' || (Touched IS NOT NULL) FROM qmKinds"),
            "by A|by B|1|true");
}

TEST_F(FieldUpdateTest, AValueAHandlerSetsIsWrittenButNeverCompared) {
  database_.Run("INSERT INTO qmKinds (Notes, Count) VALUES ('plain', 1)");
  const Row read = Read();
  database_.Run("UPDATE qmKinds SET Count = 2");
  EXPECT_EQ(Save(read, {{"Notes", "stamp"}}).status, ChangeStatus::kApplied);
  EXPECT_EQ(Query("SELECT Notes || '|' || Count FROM qmKinds"), "stamp|99");
}

TEST_F(FieldUpdateTest, AChangeThatAltersNothingWritesNothing) {
  database_.Run("INSERT INTO qmKinds (Label) VALUES ('same')");
  const Row read = Read();
  EXPECT_EQ(Save(read, {}).status, ChangeStatus::kApplied);
  EXPECT_EQ(Query("SELECT count(*) FROM qmKinds WHERE Touched IS NULL"), "1");
}

// One table refusing the change undoes what the table before it took.
TEST_F(FieldUpdateTest, ARecordKeptInTwoTablesIsWrittenIntoBothOrNeither) {
  database_.Run("INSERT INTO qmKinds (Label) VALUES ('first'); INSERT INTO qmKindNotes VALUES (1, 'read')");
  const Dataset read = processing_.schema.OpenDataset(database_.Db(), "KindNotes");
  const auto save = [&](const Row& row) {
    ApplyCall call;
    return processing_.processors
        .Apply(database_.Db(),
               {Delta{"KindNotes", KindNoteFields(), {{1, ChangeKind::kUpdate, ChangeStatus::kPending, "", read.rows.at(0), row}}}},
               call)
        .at(0)
        .changes.at(0);
  };
  database_.Run("UPDATE qmKindNotes SET Remark = 'by another'");
  const Change refused = save({1, "mine", "mine too"});
  EXPECT_EQ(refused.status, ChangeStatus::kFailed);
  EXPECT_EQ(refused.message, ChangedMeanwhileMessage("This record"));
  EXPECT_EQ(Query("SELECT Label || '|' || Remark FROM qmKinds JOIN qmKindNotes ON KindId = Id"), "first|by another");

  EXPECT_EQ(save({1, "mine", "read"}).status, ChangeStatus::kApplied);
  EXPECT_EQ(Query("SELECT Label || '|' || Remark FROM qmKinds JOIN qmKindNotes ON KindId = Id"), "mine|by another");
}

// A change that alters something and one that alters nothing alike.
TEST_F(FieldUpdateTest, ARowArchivedOrGoneSinceItWasReadTakesNothingAndSaysSo) {
  database_.Run("INSERT INTO qmKinds (Label) VALUES ('kept')");
  const Row read = Read();
  database_.Run("UPDATE qmKinds SET IsArchived = 1");
  for (const Change& change : {Save(read, {{"Label", "late"}}), Save(read, {})}) {
    EXPECT_EQ(change.status, ChangeStatus::kFailed);
    EXPECT_EQ(change.message, ArchivedMeanwhileMessage(kRecord));
  }
  EXPECT_EQ(Query("SELECT Label FROM qmKinds"), "kept");
  database_.Run("DELETE FROM qmKinds");
  for (const Change& change : {Save(read, {{"Label", "late"}}), Save(read, {})}) {
    EXPECT_EQ(change.status, ChangeStatus::kFailed);
    EXPECT_EQ(change.message, GoneMeanwhileMessage(kRecord));
  }
}

}  // namespace
}  // namespace vex::data
