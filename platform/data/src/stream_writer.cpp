/*
 * Encodes datasets and deltas into one little-endian binary stream: magic bytes, a two-byte
 * version, a four-byte entry count, then the entries. Each Put helper is templated on the buffer,
 * so the same code can write a std::string, a byte vector, or only count bytes. Each Add runs its
 * entry's put twice: first against ByteCount to measure it, then into the real buffer after
 * reserving room. Finish writes the entry count into the header and moves the buffer out, so it
 * runs last and only on an rvalue writer. Counts and lengths are 32-bit; larger ones throw
 * DataError.
 */
#include <algorithm>
#include <bit>

#include "stream_format.h"
#include "vex/data/errors.h"
#include "vex/data/stream.h"

namespace vex::data {

namespace {

template <typename Buffer>
void PutU8(Buffer& out, std::uint8_t v) {
  out.push_back(static_cast<typename Buffer::value_type>(v));
}

template <typename Buffer>
void PutU32(Buffer& out, std::uint32_t v) {
  // Lowest byte first: 0x01020304 puts 04 03 02 01.
  for (int i = 0; i < 4; ++i) PutU8(out, static_cast<std::uint8_t>(v >> (8 * i)));
}

template <typename Buffer>
void PutU64(Buffer& out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) PutU8(out, static_cast<std::uint8_t>(v >> (8 * i)));
}

template <typename Buffer>
void PutCount(Buffer& out, std::size_t count, std::string_view what) {
  // Throws instead of truncating; what names the list in the message.
  if (count > UINT32_MAX) throw DataError(std::string(what) + " too large for the dataset stream");
  PutU32(out, static_cast<std::uint32_t>(count));
}

template <typename Buffer>
void PutBytes(Buffer& out, const void* data, std::size_t size) {
  // A four-byte length, then the raw bytes; an empty value puts only four zero bytes.
  PutCount(out, size, "Value");
  // Viewed as the buffer's element type so insert takes a pointer range; ByteCount uses only the
  // pointer difference.
  const auto* bytes = static_cast<const typename Buffer::value_type*>(data);
  out.insert(out.end(), bytes, bytes + size);
}

template <typename Buffer>
void PutText(Buffer& out, std::string_view text) {
  PutBytes(out, text.data(), text.size());
}

// A reader refuses rows without fields: they would cost memory and carry nothing.
void CheckHasFields(const Fields& fields, std::size_t rows, std::string_view owner) {
  // Only rows without fields are refused; an empty dataset with no fields passes.
  if (rows > 0 && fields.empty()) throw DataError("\"" + std::string(owner) + "\" has rows but no fields");
}

template <typename Buffer>
void PutFields(Buffer& out, const Fields& fields) {
  // Per field: a length-prefixed name, a one-byte type code, then size and flags as 32 bits each.
  PutCount(out, fields.size(), "Field list");
  for (const FieldDef& f : fields) {
    PutText(out, f.name);
    PutU8(out, static_cast<std::uint8_t>(f.type));
    PutU32(out, static_cast<std::uint32_t>(f.size));
    PutU32(out, f.flags);
  }
}

template <typename Buffer>
void PutValue(Buffer& out, const Value& v, FieldType type) {
  switch (type) {
    // Stored as two's-complement bits, so -1 puts FF FF FF FF.
    case FieldType::kInt32: PutU32(out, static_cast<std::uint32_t>(v.AsInt32())); break;
    case FieldType::kInt64: PutU64(out, static_cast<std::uint64_t>(v.AsInt64())); break;
    // Doubles and date-times keep their exact IEEE bit pattern, written lowest byte first.
    case FieldType::kDouble: PutU64(out, std::bit_cast<std::uint64_t>(v.AsDouble())); break;
    case FieldType::kBoolean: PutU8(out, v.AsBoolean() ? 1 : 0); break;
    case FieldType::kDateTime: PutU64(out, std::bit_cast<std::uint64_t>(v.AsDateTime().value)); break;
    case FieldType::kString:
    case FieldType::kMemo: PutText(out, v.AsString()); break;
    case FieldType::kBlob: PutBytes(out, v.AsBlob().data(), v.AsBlob().size()); break;
  }
}

template <typename Buffer>
void PutRow(Buffer& out, const Row& row, const Fields& fields, std::string_view owner) {
  // Each row must hold exactly one value per field, or the bitmap and the values would not line
  // up.
  if (row.size() != fields.size()) {
    throw DataError("A row of \"" + std::string(owner) + "\" has " + std::to_string(row.size()) +
                    " values for " + std::to_string(fields.size()) + " fields");
  }
  // The null bitmap comes before the values and is kept by offset, not pointer, because later
  // writes may reallocate. Bit i%8 of byte i/8 marks field i null; a null field then puts no value
  // bytes. For example, field 10 null sets bit 2 of byte 1. resize zero-fills the new bytes.
  const std::size_t bitmap_at = out.size();
  out.resize(out.size() + NullBitmapBytes(fields.size()));
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (row[i].IsNull()) {
      out[bitmap_at + i / 8] = static_cast<typename Buffer::value_type>(out[bitmap_at + i / 8] | (1 << (i % 8)));
      continue;
    }
    try {
      PutValue(out, row[i], fields[i].type);
    } catch (const DataError& e) {
      throw DataError("Field \"" + fields[i].name + "\" of \"" + std::string(owner) +
                      "\" (" + std::string(FieldTypeName(fields[i].type)) + "): " + e.what());
    }
  }
}

template <typename Buffer>
void PutDataset(Buffer& out, const Dataset& dataset) {
  // Schema-only datasets skip the check and put no row count or rows; the flag byte tells the
  // reader which layout follows.
  if (!dataset.schema_only) CheckHasFields(dataset.fields, dataset.rows.size(), dataset.name);
  PutU8(out, kEntryDataset);
  PutText(out, dataset.name);
  PutU8(out, dataset.schema_only ? kDatasetSchemaOnly : 0);
  PutFields(out, dataset.fields);
  if (!dataset.schema_only) {
    PutCount(out, dataset.rows.size(), "Row list");
    for (const Row& row : dataset.rows) PutRow(out, row, dataset.fields, dataset.name);
  }
}

template <typename Buffer>
void PutDelta(Buffer& out, const Delta& delta) {
  CheckHasFields(delta.fields, delta.changes.size(), delta.name);
  PutU8(out, kEntryDelta);
  PutText(out, delta.name);
  PutFields(out, delta.fields);
  PutCount(out, delta.changes.size(), "Change list");
  for (const Change& change : delta.changes) {
    // Per change: id, kind and status, the message, then both the old and the new row in full
    // against the same fields.
    PutU32(out, static_cast<std::uint32_t>(change.id));
    PutU8(out, static_cast<std::uint8_t>(change.kind));
    PutU8(out, static_cast<std::uint8_t>(change.status));
    PutText(out, change.message);
    PutRow(out, change.old_values, delta.fields, delta.name);
    PutRow(out, change.new_values, delta.fields, delta.name);
  }
}

// Counts the bytes an entry puts, keeping none of them.
class ByteCount {
 public:
  using value_type = char;
  std::size_t size() const { return size_; }
  void push_back(value_type) { ++size_; }
  value_type* end() { return nullptr; }
  template <typename Bytes>
  void insert(value_type*, Bytes first, Bytes last) {
    size_ += static_cast<std::size_t>(last - first);
  }
  void resize(std::size_t size) { size_ = size; }
  value_type& operator[](std::size_t) { return ignored_; }

 private:
  std::size_t size_ = 0;
  value_type ignored_ = 0;
};

// Puts an entry (through put(buffer)) into room made for it once: a large stream is never copied
// into a buffer twice its size as it grows, which would hold both at once.
template <typename Buffer, typename Put>
void PutInItsRoom(Buffer& out, const Put& put) {
  ByteCount needed;
  put(needed);
  // Grows at least to double capacity so repeated Adds stay amortised: size 100, capacity 128 and
  // 50 needed reserves max(150, 256) = 256.
  if (needed.size() > out.capacity() - out.size())
    out.reserve(std::max(out.size() + needed.size(), 2 * out.capacity()));
  // Both passes run the same checks on the same input, so a DataError is thrown while measuring,
  // before out gains any byte.
  put(out);
}

}  // namespace

template <typename Buffer>
BasicStreamWriter<Buffer>::BasicStreamWriter() {
  // Header: magic, version low byte then high, and a zero entry count filled in later.
  bytes_.insert(bytes_.end(), kStreamMagic.begin(), kStreamMagic.end());
  PutU8(bytes_, kStreamVersion & 0xff);
  PutU8(bytes_, kStreamVersion >> 8);
  PutU32(bytes_, 0);  // entry count, set by Finish
}

template <typename Buffer>
void BasicStreamWriter<Buffer>::Add(const Dataset& dataset) {
  PutInItsRoom(bytes_, [&dataset](auto& out) { PutDataset(out, dataset); });
  // Counted only after the entry was put, so an Add that throws leaves both count and bytes as
  // they were.
  ++entries_;
}

template <typename Buffer>
void BasicStreamWriter<Buffer>::Add(const Delta& delta) {
  PutInItsRoom(bytes_, [&delta](auto& out) { PutDelta(out, delta); });
  ++entries_;
}

template <typename Buffer>
Buffer BasicStreamWriter<Buffer>::Finish() && {
  for (int i = 0; i < 4; ++i) {
    // Same byte order as PutU32.
    bytes_[kEntryCountOffset + i] = static_cast<typename Buffer::value_type>(entries_ >> (8 * i));
  }
  return std::move(bytes_);
}

// Explicit instantiations, so the members defined here exist for both buffer types.
template class BasicStreamWriter<std::string>;
template class BasicStreamWriter<std::vector<std::uint8_t>>;

std::string DataStream::Encode() const {
  StreamWriter writer;
  for (const StreamEntry& entry : entries_) {
    // Each variant entry reaches the Add overload for its type.
    std::visit([&](const auto& e) { writer.Add(e); }, entry);
  }
  return std::move(writer).Finish();
}

}  // namespace vex::data
