/*
 * Encodes values in the little-endian layout the header describes, appending every byte to the
 * caller's buffer. Each Write call reduces to four helpers: PutU32 and PutU64 for fixed-size
 * numbers, PutLength for checked lengths, and PutBytes for raw bytes. Field names are ignored,
 * since the order of calls alone places each value. Structs and arrays write their presence byte
 * and header, then hand control to the object's own WriteFields or WriteElements, which call back
 * into this writer; that is how nesting recurses. A file-backed Binary is either streamed into the
 * buffer or, when a file list is given, recorded as a FilePart at its offset.
 */
#include "platform/rpc/binary_writer.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <string>

#include "platform/rpc/array.h"
#include "platform/rpc/errors.h"
#include "platform/rpc/file_bytes.h"

namespace vex::rpc {

namespace {

// A value from which the buffer grows by exactly what it needs.
constexpr std::size_t kLargeValue = std::size_t{64} << 10;

}  // namespace

// Lowest byte first: 0x01020304 goes out as 04 03 02 01.
void BinaryWriter::PutU32(std::uint32_t value) {
  const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                                 static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
  PutBytes(bytes, sizeof bytes);
}

void BinaryWriter::PutU64(std::uint64_t value) {
  // The low word goes first, so all eight bytes are little-endian: byte 0 of the value is written
  // first and byte 7 last.
  PutU32(static_cast<std::uint32_t>(value));
  PutU32(static_cast<std::uint32_t>(value >> 32));
}

void BinaryWriter::PutBytes(const void* data, std::size_t size) {
  // With kLargeValue at 65536, a 1 MiB append to a buffer holding 90 KiB of 100 KiB reserves
  // max(90 + 1024 + 64, 200) = 1178 KiB. Appends below 64 KiB take the vector's own growth.
  const auto* p = static_cast<const std::uint8_t*>(data);
  // A large value that does not fit is given its room and a little more (the buffer still at least
  // doubles): the small values after it then fit, rather than the next one copying the body into
  // a buffer of twice its size.
  if (size >= kLargeValue && size > out_.capacity() - out_.size())
    out_.reserve(std::max(out_.size() + size + kLargeValue, 2 * out_.capacity()));
  out_.insert(out_.end(), p, p + size);
}

void BinaryWriter::PutLength(std::size_t size) {
  // The limit is 2147483647, the largest signed 32-bit value. A larger length throws StreamError
  // before any of its bytes are written, so the buffer ends after the value before it.
  if (size > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    throw StreamError("Value of " + std::to_string(size) + " bytes is too large to write");
  PutU32(static_cast<std::uint32_t>(size));
}

void BinaryWriter::WriteInteger(std::string_view, std::int32_t value) {
  PutU32(static_cast<std::uint32_t>(value));
}

void BinaryWriter::WriteInt64(std::string_view, std::int64_t value) {
  PutU64(static_cast<std::uint64_t>(value));
}

// Written as four bytes, 1 or 0, not as one byte.
void BinaryWriter::WriteBoolean(std::string_view, bool value) { PutU32(value ? 1 : 0); }

void BinaryWriter::WriteDateTime(std::string_view, double value) {
  // bit_cast keeps the double's exact bit pattern, which PutU64 writes low word first.
  PutU64(std::bit_cast<std::uint64_t>(value));
}

void BinaryWriter::WriteString(std::string_view, std::string_view value) {
  PutLength(value.size());
  PutBytes(value.data(), value.size());
}

// Only the ordinal travels, widened to four bytes; the names stay out of the binary form.
void BinaryWriter::WriteEnum(std::string_view, std::uint8_t ordinal, const EnumInfo&) { PutU32(ordinal); }

void BinaryWriter::WriteBinary(std::string_view, const Binary* value) {
  // The presence byte is a single byte, pushed straight onto the buffer.
  out_.push_back(value != nullptr ? 1 : 0);
  if (value == nullptr) return;
  // The length is written from the file's size in both branches, so the header is the same whether
  // the bytes follow inline or are spliced in later.
  if (value->file) {
    PutLength(value->file->Size());
    if (files_ != nullptr)
      files_->push_back({out_.size(), value->file});
    else
      value->file->Read([this](ByteView slice) { PutBytes(slice.data(), slice.size()); });
    return;
  }
  PutLength(value->data.size());
  PutBytes(value->data.data(), value->data.size());
}

void BinaryWriter::WriteStruct(std::string_view name, const StructBase* value) {
  out_.push_back(value != nullptr ? 1 : 0);
  if (value == nullptr) return;
  // The class name comes from the object's own TypeInfo, so a derived object travels under its
  // real class.
  WriteString(name, value->Type().name);
  value->WriteFields(*this);
}

void BinaryWriter::WriteArray(std::string_view, const ArrayBase* value) {
  out_.push_back(value != nullptr ? 1 : 0);
  if (value == nullptr) return;
  // The count is written before the elements, which the array then writes through this writer.
  PutU32(static_cast<std::uint32_t>(value->Count()));
  value->WriteElements(*this);
}

}  // namespace vex::rpc
