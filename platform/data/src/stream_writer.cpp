#include <bit>

#include "stream_format.h"
#include "vex/data/errors.h"
#include "vex/data/stream.h"

namespace vex::data {

namespace {

void PutU8(std::string& out, std::uint8_t v) { out.push_back(static_cast<char>(v)); }

void PutU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}

void PutU64(std::string& out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}

void PutCount(std::string& out, std::size_t count, std::string_view what) {
  if (count > UINT32_MAX) throw DataError(std::string(what) + " too large for the dataset stream");
  PutU32(out, static_cast<std::uint32_t>(count));
}

void PutBytes(std::string& out, const void* data, std::size_t size) {
  PutCount(out, size, "Value");
  out.append(static_cast<const char*>(data), size);
}

void PutText(std::string& out, std::string_view text) { PutBytes(out, text.data(), text.size()); }

// A reader refuses rows without fields: they would cost memory and carry nothing.
void CheckHasFields(const Fields& fields, std::size_t rows, std::string_view owner) {
  if (rows > 0 && fields.empty()) throw DataError("\"" + std::string(owner) + "\" has rows but no fields");
}

void PutFields(std::string& out, const Fields& fields) {
  PutCount(out, fields.size(), "Field list");
  for (const FieldDef& f : fields) {
    PutText(out, f.name);
    PutU8(out, static_cast<std::uint8_t>(f.type));
    PutU32(out, static_cast<std::uint32_t>(f.size));
    PutU32(out, f.flags);
  }
}

void PutValue(std::string& out, const Value& v, FieldType type) {
  switch (type) {
    case FieldType::kInt32: PutU32(out, static_cast<std::uint32_t>(v.AsInt32())); break;
    case FieldType::kInt64: PutU64(out, static_cast<std::uint64_t>(v.AsInt64())); break;
    case FieldType::kDouble: PutU64(out, std::bit_cast<std::uint64_t>(v.AsDouble())); break;
    case FieldType::kBoolean: PutU8(out, v.AsBoolean() ? 1 : 0); break;
    case FieldType::kDateTime: PutU64(out, std::bit_cast<std::uint64_t>(v.AsDateTime().value)); break;
    case FieldType::kString:
    case FieldType::kMemo: PutText(out, v.AsString()); break;
    case FieldType::kBlob: PutBytes(out, v.AsBlob().data(), v.AsBlob().size()); break;
  }
}

void PutRow(std::string& out, const Row& row, const Fields& fields, std::string_view owner) {
  if (row.size() != fields.size()) {
    throw DataError("A row of \"" + std::string(owner) + "\" has " + std::to_string(row.size()) +
                    " values for " + std::to_string(fields.size()) + " fields");
  }
  const std::size_t bitmap_at = out.size();
  out.append(NullBitmapBytes(fields.size()), '\0');
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (row[i].IsNull()) {
      out[bitmap_at + i / 8] = static_cast<char>(out[bitmap_at + i / 8] | (1 << (i % 8)));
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

}  // namespace

StreamWriter::StreamWriter() {
  bytes_.append(kStreamMagic);
  bytes_.push_back(static_cast<char>(kStreamVersion & 0xff));
  bytes_.push_back(static_cast<char>(kStreamVersion >> 8));
  PutU32(bytes_, 0);  // entry count, set by Finish
}

void StreamWriter::Add(const Dataset& dataset) {
  if (!dataset.schema_only) CheckHasFields(dataset.fields, dataset.rows.size(), dataset.name);
  PutU8(bytes_, kEntryDataset);
  PutText(bytes_, dataset.name);
  PutU8(bytes_, dataset.schema_only ? kDatasetSchemaOnly : 0);
  PutFields(bytes_, dataset.fields);
  if (!dataset.schema_only) {
    PutCount(bytes_, dataset.rows.size(), "Row list");
    for (const Row& row : dataset.rows) PutRow(bytes_, row, dataset.fields, dataset.name);
  }
  ++entries_;
}

void StreamWriter::Add(const Delta& delta) {
  CheckHasFields(delta.fields, delta.changes.size(), delta.name);
  PutU8(bytes_, kEntryDelta);
  PutText(bytes_, delta.name);
  PutFields(bytes_, delta.fields);
  PutCount(bytes_, delta.changes.size(), "Change list");
  for (const Change& change : delta.changes) {
    PutU32(bytes_, static_cast<std::uint32_t>(change.id));
    PutU8(bytes_, static_cast<std::uint8_t>(change.kind));
    PutU8(bytes_, static_cast<std::uint8_t>(change.status));
    PutText(bytes_, change.message);
    PutRow(bytes_, change.old_values, delta.fields, delta.name);
    PutRow(bytes_, change.new_values, delta.fields, delta.name);
  }
  ++entries_;
}

std::string StreamWriter::Finish() && {
  for (int i = 0; i < 4; ++i) {
    bytes_[kEntryCountOffset + i] = static_cast<char>(entries_ >> (8 * i));
  }
  return std::move(bytes_);
}

std::string DataStream::Encode() const {
  StreamWriter writer;
  for (const StreamEntry& entry : entries_) {
    std::visit([&](const auto& e) { writer.Add(e); }, entry);
  }
  return std::move(writer).Finish();
}

}  // namespace vex::data
