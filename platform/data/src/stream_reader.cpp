/*
 * Reads the binary dataset stream into a DataStream while bounding every count, length and
 * allocation by StreamLimits. Reader moves one cursor through the bytes: magic and version, an
 * entry count, then datasets and deltas built from field lists and rows, failing with StreamError
 * at the cursor position on any malformed or oversized part. Two budgets shared by the whole
 * stream, values and decoded bytes, are charged before each reservation or copy, and Decode
 * records the bytes charged. Multibyte integers are little-endian.
 */
#include <bit>

#include "platform/rpc/utf8_text.h"
#include "stream_format.h"
#include "vex/lib/text.h"
#include "vex/data/errors.h"
#include "vex/data/stream.h"

namespace vex::data {

namespace {

// Smallest encodings, used to check a count against the bytes that remain before anything is
// allocated for it.
constexpr std::size_t kMinFieldBytes = 4 + 1 + 4 + 4;
// kMinFieldBytes is the name length, type, size and flags of a field; kMinEntryBytes is an entry's
// kind byte, its name length and its field count.
constexpr std::size_t kMinEntryBytes = 1 + 4 + 4;
// A change header is its id, kind and status bytes, and its message length.
constexpr std::size_t kMinChangeHeaderBytes = 4 + 1 + 1 + 4;

class Reader {
 public:
  Reader(std::string_view bytes, const StreamLimits& limits) : bytes_(bytes), limits_(limits) {}

  // Bytes charged so far: the limit minus what is left of it.
  std::uint64_t DecodedBytes() const { return limits_.max_decoded_bytes - decoded_left_; }

  DataStream ReadStream() {
    if (Take(kStreamMagic.size(), "stream header") != kStreamMagic) Fail("not a dataset stream");
    const std::uint32_t low = U8("version");
    // The version takes two bytes, low byte first.
    const std::uint32_t version = low | static_cast<std::uint32_t>(U8("version")) << 8;
    if (version != kStreamVersion) Fail("unsupported version " + std::to_string(version));
    const std::uint32_t count = Count(limits_.max_entries, kMinEntryBytes, "entry count");
    DataStream stream;
    for (std::uint32_t i = 0; i < count; ++i) {
      const std::uint8_t kind = U8("entry kind");
      if (kind == kEntryDataset) {
        Dataset dataset = ReadDataset();
        // With deltas_only a dataset is still read through and checked, then dropped.
        if (!limits_.deltas_only) stream.Add(std::move(dataset));
      } else if (kind == kEntryDelta) {
        stream.Add(ReadDelta());
      } else {
        Fail("unknown entry kind " + std::to_string(kind));
      }
    }
    // Bytes left after the counted entries are refused.
    if (pos_ != bytes_.size()) Fail(std::to_string(bytes_.size() - pos_) + " bytes after the last entry");
    return stream;
  }

 private:
  // Read whole unless the options pass datasets over; then only checked, and answered empty.
  Dataset ReadDataset() {
    const bool keep = !limits_.deltas_only;
    Dataset dataset;
    dataset.name = Text(limits_.max_name_bytes, "dataset name", keep);
    const std::uint8_t options = U8("dataset options");
    // Only the schema-only bit is defined; any other bit set is refused.
    if ((options & ~kDatasetSchemaOnly) != 0) Fail("unknown dataset options");
    dataset.schema_only = (options & kDatasetSchemaOnly) != 0;
    dataset.fields = ReadFields(keep);
    // A schema-only dataset carries no row count or rows.
    if (dataset.schema_only) return dataset;
    const std::size_t bitmap = NullBitmapBytes(dataset.fields.size());
    // Each row takes at least its null bitmap; with no fields the bitmap is 0 bytes and Count
    // skips the remaining-bytes check, which is why the next line refuses rows without fields.
    const std::uint32_t rows = Count(limits_.max_rows, bitmap, "row count");
    if (rows > 0 && dataset.fields.empty()) Fail("row count " + std::to_string(rows) + " for a dataset without fields");
    if (keep) {
      Reserve(rows, dataset.fields.size(), 1, 0, "row count");
      dataset.rows.reserve(rows);
    }
    for (std::uint32_t i = 0; i < rows; ++i) {
      Row row = ReadRow(dataset.fields, keep);
      if (keep) dataset.rows.push_back(std::move(row));
    }
    return dataset;
  }

  Delta ReadDelta() {
    Delta delta;
    delta.name = Text(limits_.max_name_bytes, "delta name");
    delta.fields = ReadFields(true);
    // Every change carries a header and two null bitmaps, one for old values and one for new.
    const std::size_t min_change = kMinChangeHeaderBytes + 2 * NullBitmapBytes(delta.fields.size());
    const std::uint32_t count = Count(limits_.max_rows, min_change, "change count");
    if (count > 0 && delta.fields.empty()) Fail("change count " + std::to_string(count) + " for a delta without fields");
    // Each change holds two rows, and the rest of the Change object beyond those two rows is
    // charged per change.
    Reserve(count, delta.fields.size(), 2, sizeof(Change) - 2 * sizeof(Row), "change count");
    delta.changes.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
      Change change;
      // The id is read unsigned and taken as a signed 32-bit value.
      change.id = static_cast<std::int32_t>(U32("change id"));
      const std::uint8_t kind = U8("change kind");
      // Kind values above kDelete, and below status values above kFailed, are refused before the
      // cast.
      if (kind > static_cast<std::uint8_t>(ChangeKind::kDelete)) Fail("unknown change kind");
      change.kind = static_cast<ChangeKind>(kind);
      const std::uint8_t status = U8("change status");
      if (status > static_cast<std::uint8_t>(ChangeStatus::kFailed)) Fail("unknown change status");
      change.status = static_cast<ChangeStatus>(status);
      change.message = Text(limits_.max_value_bytes, "change message");
      change.old_values = ReadRow(delta.fields, true);
      change.new_values = ReadRow(delta.fields, true);
      delta.changes.push_back(std::move(change));
    }
    return delta;
  }

  Fields ReadFields(bool keep) {
    const std::uint32_t count = Count(limits_.max_fields, kMinFieldBytes, "field count");
    // Field definitions are charged to the memory budget only when kept.
    if (keep) Charge(std::uint64_t{count} * sizeof(FieldDef), "field count");
    Fields fields;
    fields.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
      FieldDef field;
      field.name = Text(limits_.max_name_bytes, "field name", keep);
      const std::uint8_t type = U8("field type");
      if (!IsValidFieldType(type)) Fail("unknown field type " + std::to_string(type));
      field.type = static_cast<FieldType>(type);
      // A size above the signed 32-bit maximum turns negative and is refused.
      field.size = static_cast<std::int32_t>(U32("field size"));
      if (field.size < 0) Fail("negative field size");
      field.flags = U32("field flags");
      fields.push_back(std::move(field));
    }
    return fields;
  }

  // Without keep the values are checked and passed over, and the row answered empty.
  Row ReadRow(const Fields& fields, bool keep) {
    // Bit i is bit i % 8 of byte i / 8, least significant first, and a set bit means null.
    const std::string_view bitmap = Take(NullBitmapBytes(fields.size()), "null bitmap");
    // Padding bits past the last field must be clear: with 3 fields, bits 3 to 7 of the single
    // byte.
    for (std::size_t bit = fields.size(); bit < bitmap.size() * 8; ++bit) {
      if (IsNullBit(bitmap, bit)) Fail("unused null bits set");
    }
    Row row(keep ? fields.size() : 0);
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (IsNullBit(bitmap, i)) continue;
      Value value = ReadValue(fields[i], keep);
      if (keep) row[i] = std::move(value);
    }
    return row;
  }

  // A string or blob that is not kept comes back null, its bytes passed over.
  Value ReadValue(const FieldDef& field, bool keep) {
    switch (field.type) {
      case FieldType::kInt32: return static_cast<std::int32_t>(U32("int32 value"));
      case FieldType::kInt64: return static_cast<std::int64_t>(U64("int64 value"));
      // The 8 bytes are the double's bit pattern taken as it is; a date-time is stored the same
      // way.
      case FieldType::kDouble: return std::bit_cast<double>(U64("double value"));
      case FieldType::kBoolean: {
        const std::uint8_t b = U8("Boolean value");
        // Only 0 and 1 are accepted.
        if (b > 1) Fail("Boolean value " + std::to_string(b));
        return b == 1;
      }
      case FieldType::kDateTime: return lib::DateTime{std::bit_cast<double>(U64("date-time value"))};
      case FieldType::kString:
      case FieldType::kMemo: return Text(limits_.max_value_bytes, "string value", keep, field.name);
      case FieldType::kBlob: {
        const std::string_view bytes = Take(Length(limits_.max_value_bytes, "blob length"), "blob");
        // A skipped blob is passed over and answered as an empty Value, uncharged.
        if (!keep) return {};
        Charge(bytes.size(), "blob");
        return Blob(bytes.begin(), bytes.end());
      }
    }
    Fail("unknown field type");
  }

  static bool IsNullBit(std::string_view bitmap, std::size_t bit) {
    return (static_cast<std::uint8_t>(bitmap[bit / 8]) >> (bit % 8) & 1) != 0;
  }

  std::string_view Take(std::size_t size, std::string_view what) {
    // Comparing with the bytes left, rather than adding to pos_, cannot overflow.
    if (size > bytes_.size() - pos_) Fail(std::string(what) + " runs past the end");
    const std::string_view part = bytes_.substr(pos_, size);
    pos_ += size;
    return part;
  }

  std::uint8_t U8(std::string_view what) { return static_cast<std::uint8_t>(Take(1, what)[0]); }

  std::uint32_t U32(std::string_view what) {
    const std::string_view b = Take(4, what);
    std::uint32_t v = 0;
    // Byte 0 is the lowest: bytes 01 00 00 00 read as 1.
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<std::uint8_t>(b[i]);
    return v;
  }

  std::uint64_t U64(std::string_view what) {
    const std::uint64_t low = U32(what);
    // The low word comes first.
    return static_cast<std::uint64_t>(U32(what)) << 32 | low;
  }

  std::uint32_t Length(std::uint32_t limit, std::string_view what) {
    const std::uint32_t length = U32(what);
    if (length > limit) Fail(std::string(what) + " " + std::to_string(length) + " over the limit " + std::to_string(limit));
    // A length is refused before anything is taken if it passes the limit or the bytes left.
    if (length > bytes_.size() - pos_) Fail(std::string(what) + " " + std::to_string(length) + " runs past the end");
    return length;
  }

  // With StreamLimits::texts_only a text that is not is refused, a field's value naming the field.
  std::string Text(std::uint32_t limit, std::string_view what, bool keep = true, std::string_view field = {}) {
    const std::string_view text = Take(Length(limit, what), what);
    // A skipped text gets neither the texts_only check nor a charge.
    if (!keep) return {};
    if (limits_.texts_only) {
      if (const std::string why = rpc::WhyNotText(text); !why.empty()) {
        if (field.empty()) Fail(std::string(what) + " is not text: " + why);
        // An invalid field value is thrown without the stream prefix and byte position that Fail
        // adds.
        throw StreamError("The value of " + lib::Quoted(field) + " is not text: " + why);
      }
    }
    Charge(text.size(), what);
    return std::string(text);
  }

  // Counts `bytes` of decoded memory against the limit before they are allocated.
  void Charge(std::uint64_t bytes, std::string_view what) {
    if (bytes > decoded_left_) FailMemory(what);
    decoded_left_ -= bytes;
  }

  [[noreturn]] void FailMemory(std::string_view what) const {
    Fail(std::string(what) + " takes more memory than the limit of " + std::to_string(limits_.max_decoded_bytes) +
         " bytes for the stream");
  }

  // `count` rows (or changes of `rows_each` rows, `each_bytes` more of their own) of `fields`
  // values each, counted against the stream's values and memory before they are reserved.
  void Reserve(std::uint32_t count, std::size_t fields, std::uint64_t rows_each, std::size_t each_bytes,
               std::string_view what) {
    // A zero count or a dataset without fields charges nothing.
    if (count == 0 || fields == 0) return;
    const std::uint64_t rows = std::uint64_t{count} * rows_each;
    // Comparing against values_left_ / fields avoids overflow in rows * fields.
    if (rows > values_left_ / fields) {
      Fail(std::string(what) + " " + std::to_string(count) + " of " + std::to_string(fields) +
           " fields over the limit of " + std::to_string(limits_.max_values) + " values in the stream");
    }
    const std::uint64_t values = rows * fields;
    values_left_ -= values;
    // Each row costs the Row object plus one Value per field: 1000 rows of 5 fields charge 1000 ×
    // (sizeof(Row) + 5 × sizeof(Value)).
    const std::uint64_t row_bytes = std::uint64_t{sizeof(Row)} + fields * sizeof(Value);
    if (rows > decoded_left_ / row_bytes) FailMemory(what);
    Charge(rows * row_bytes, what);
    Charge(std::uint64_t{count} * each_bytes, what);
  }

  // A count whose elements take at least min_bytes each must fit into what remains.
  std::uint32_t Count(std::uint32_t limit, std::size_t min_bytes, std::string_view what) {
    const std::uint32_t count = U32(what);
    if (count > limit) Fail(std::string(what) + " " + std::to_string(count) + " over the limit " + std::to_string(limit));
    // A min_bytes of 0 skips the check against the bytes left.
    if (min_bytes > 0 && count > (bytes_.size() - pos_) / min_bytes) {
      Fail(std::string(what) + " " + std::to_string(count) + " exceeds the bytes that remain");
    }
    return count;
  }

  [[noreturn]] void Fail(const std::string& reason) const {
    throw StreamError("Invalid dataset stream: " + reason + " (at byte " + std::to_string(pos_) + ")");
  }

  std::string_view bytes_;
  const StreamLimits& limits_;
  std::size_t pos_ = 0;
  // Both budgets start from limits_, which is declared before them, so the order of these members
  // matters.
  std::uint64_t values_left_ = limits_.max_values;
  std::uint64_t decoded_left_ = limits_.max_decoded_bytes;
};

}  // namespace

DataStream DataStream::Decode(std::string_view bytes, const StreamLimits& limits) {
  Reader reader(bytes, limits);
  DataStream stream = reader.ReadStream();
  // The count is read before reader goes out of scope, the stream having been moved out of it
  // already.
  stream.decoded_bytes_ = reader.DecodedBytes();
  return stream;
}

}  // namespace vex::data
