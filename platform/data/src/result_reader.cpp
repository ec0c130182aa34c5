/*
 * Turns the text cells of a query result into typed Values following a list of field definitions.
 * ReadRows looks up each field's column once by name, then for each row leaves a field empty when
 * its column is absent or the cell is null and otherwise parses the text through ParseCell. A
 * parse failure raises DataError, which ReadRows extends with the field name.
 */
#include "vex/data/result_reader.h"

#include <libpq-fe.h>

#include <charconv>
#include <cmath>
#include <limits>

#include "vex/data/errors.h"
#include "vex/data/names.h"
#include "vex/data/timestamp.h"

namespace vex::data {

namespace {

[[noreturn]] void Unreadable(std::string_view text, FieldType type) {
  throw DataError("Cannot read \"" + std::string(text) + "\" as " + std::string(FieldTypeName(type)));
}

template <typename T>
T ParseNumber(std::string_view text, FieldType type) {
  T value{};
  // from_chars must consume the whole text, so "12x", an empty text or a value out of the type's
  // range all fail.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) Unreadable(text, type);
  return value;
}

double ParseDouble(std::string_view text) {
  // The spellings NaN, Infinity and -Infinity are matched without case and mapped directly.
  if (EqualsIgnoringCase(text, "NaN")) return std::numeric_limits<double>::quiet_NaN();
  if (EqualsIgnoringCase(text, "Infinity")) return std::numeric_limits<double>::infinity();
  if (EqualsIgnoringCase(text, "-Infinity")) return -std::numeric_limits<double>::infinity();
  return ParseNumber<double>(text, FieldType::kDouble);
}

bool ParseBoolean(std::string_view text) {
  if (text == "t") return true;
  if (text == "f") return false;
  // Besides "t" and "f", any integer text is accepted, nonzero meaning true, so "2" reads as true.
  return ParseNumber<std::int64_t>(text, FieldType::kBoolean) != 0;  // smallint 0/1
}

Blob ParseBytea(std::string_view text) {
  std::size_t length = 0;
  // PQunescapeBytea needs a NUL-terminated string, which a string_view does not provide, hence the
  // copy.
  const std::string zero_terminated(text);
  unsigned char* bytes =
      PQunescapeBytea(reinterpret_cast<const unsigned char*>(zero_terminated.c_str()), &length);
  if (bytes == nullptr) Unreadable(text, FieldType::kBlob);
  Blob blob(bytes, bytes + length);
  // The buffer libpq allocated is released only after the bytes are copied into the Blob.
  PQfreemem(bytes);
  return blob;
}

}  // namespace

Value ParseCell(std::string_view text, FieldType type) {
  switch (type) {
    case FieldType::kInt32: return ParseNumber<std::int32_t>(text, type);
    case FieldType::kInt64: return ParseNumber<std::int64_t>(text, type);
    case FieldType::kDouble: return ParseDouble(text);
    case FieldType::kBoolean: return ParseBoolean(text);
    case FieldType::kDateTime: return ParseTimestamp(text);
    case FieldType::kString:
    case FieldType::kMemo: return std::string(text);
    case FieldType::kBlob: return ParseBytea(text);
  }
  // Reached only for a type value outside the listed cases.
  Unreadable(text, type);
}

std::vector<Row> ReadRows(const QueryResult& result, const Fields& fields) {
  // A field whose name is not a column of the result gets nullopt and stays empty in every row.
  std::vector<std::optional<int>> columns;
  columns.reserve(fields.size());
  for (const FieldDef& field : fields) columns.push_back(result.FindColumn(field.name));
  std::vector<Row> rows;
  rows.reserve(static_cast<std::size_t>(result.RowCount()));
  for (int r = 0; r < result.RowCount(); ++r) {
    Row row(fields.size());
    for (std::size_t f = 0; f < fields.size(); ++f) {
      if (!columns[f] || result.IsNull(r, *columns[f])) continue;
      try {
        row[f] = ParseCell(result.Text(r, *columns[f]), fields[f].type);
      } catch (const DataError& e) {
        throw DataError("Field \"" + fields[f].name + "\": " + e.what());
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace vex::data
