// The binary dataset stream that the server writes and the client tables read, and back: an
// ordered list of named entries, each a dataset or a delta. Entry names are compared without
// regard to case; the first entry of a name wins.
//
// Byte layout (integers little-endian, doubles IEEE 754 binary64 little-endian):
//   stream  = magic "VXDS" | version u16 = 1 | entry_count u32 | entry * entry_count
//   entry   = kind u8 (1 dataset, 2 delta) | name text | dataset or delta
//   dataset = options u8 (bit 0: schema only, other bits 0) | field_count u32 | field * field_count
//             | unless schema only: row_count u32 | row * row_count
//   delta   = field_count u32 | field * field_count | change_count u32 | change * change_count
//   field   = name text | type u8 (FieldType) | size i32 | flags u32 (FieldFlag)
//   row     = null bitmap of ceil(field_count / 8) bytes (field i is null when bit i % 8 of byte
//             i / 8 is set; unused bits 0) | the value of each non-null field, in field order
//   value   = int32: i32 | int64: i64 | double: f64 | Boolean: u8 0 or 1
//             | date-time: f64 (OLE Automation date) | string, memo: text | blob: u32 length | bytes
//   change  = id i32 | kind u8 (0 insert, 1 update, 2 delete)
//             | status u8 (0 pending, 1 applied, 2 failed) | message text | old row | new row
//   text    = u32 byte length | UTF-8 bytes
// A reader checks every count and length against the bytes that remain and against
// StreamLimits, and rejects bytes left over after the last entry. A dataset or delta without
// fields carries no rows or changes. The memory an entry will take (its values, rows and
// texts) is checked against the limits before anything is reserved for it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "vex/data/dataset.h"

namespace vex::data {

// Defaults fit what a client sends: a page of rows, a delta of a few thousand changes.
struct StreamLimits {
  std::uint32_t max_entries = 4096;
  std::uint32_t max_fields = 4096;
  std::uint32_t max_rows = 10'000'000;  // rows of a dataset, changes of a delta
  std::uint32_t max_name_bytes = 1024;  // entry and field names
  std::uint32_t max_value_bytes = 256u << 20;  // one string, memo, blob or message
  // Values of the whole stream, nulls included: rows x fields, and twice that for changes.
  std::uint64_t max_values = 1u << 20;
  // Memory of the whole decoded stream: values, rows, changes and the bytes of every text.
  std::uint64_t max_decoded_bytes = 256u << 20;
  // Dataset entries are checked and passed over, never held; for operations that take deltas.
  bool deltas_only = false;
  // Whether names, messages and string and memo values must be text (platform/rpc/utf8_text.h),
  // which no statement then finds malformed; a value that is not is refused naming its field.
  bool texts_only = false;
};

using StreamEntry = std::variant<Dataset, Delta>;

// Writes entries one after the other into a std::string or a byte vector, the buffer a large
// answer is then moved on in; the server streams its datasets through it directly.
template <typename Buffer>
class BasicStreamWriter {
 public:
  BasicStreamWriter();
  // Raises DataError when a value does not fit its field or a row has the wrong width.
  void Add(const Dataset& dataset);
  void Add(const Delta& delta);
  Buffer Finish() &&;

 private:
  Buffer bytes_;
  std::uint32_t entries_ = 0;
};

using StreamWriter = BasicStreamWriter<std::string>;
using ByteStreamWriter = BasicStreamWriter<std::vector<std::uint8_t>>;

class DataStream {
 public:
  void Add(Dataset dataset) { entries_.emplace_back(std::move(dataset)); }
  void Add(Delta delta) { entries_.emplace_back(std::move(delta)); }

  const std::vector<StreamEntry>& Entries() const { return entries_; }
  std::vector<StreamEntry>& Entries() { return entries_; }
  const Dataset* FindDataset(std::string_view name) const;
  Dataset* FindDataset(std::string_view name);  // for a reader that takes the rows
  const Delta* FindDelta(std::string_view name) const;
  std::vector<Delta> Deltas() const&;  // in stream order
  std::vector<Delta> Deltas() &&;

  std::string Encode() const;
  // Raises StreamError with the reason and the byte offset for a malformed stream.
  static DataStream Decode(std::string_view bytes, const StreamLimits& limits = {});
  // The memory a decoded stream's entries took, as its reader counted it against the limits.
  std::uint64_t DecodedBytes() const { return decoded_bytes_; }

 private:
  std::vector<StreamEntry> entries_;
  std::uint64_t decoded_bytes_ = 0;
};

}  // namespace vex::data
