// Binary stream encoding, shared by the binary message and the snapshot file. Little-endian:
//   Integer   4 bytes signed          Int64     8 bytes signed
//   Boolean   4 bytes, 0 or 1         enum      4 bytes, the ordinal
//   DateTime  8-byte IEEE double (OLE Automation date)
//   String    4-byte byte length, then the UTF-8 bytes (no terminator)
//   Binary    1 presence byte (0 absent, 1 present); present: 4-byte length, the bytes
//   struct    1 presence byte; present: class name as a String, then the fields in the
//             class's stream order
//   array     1 presence byte; present: 4-byte count, then each element (object elements
//             as structs, each with its own presence byte and class name)
#pragma once

#include <memory>
#include <vector>

#include "platform/rpc/bytes.h"
#include "platform/rpc/value_writer.h"

namespace vex::rpc {

class FileBytes;

// A file-backed Binary's bytes, which belong at offset `at` of what the writer wrote.
struct FilePart {
  std::size_t at;
  std::shared_ptr<const FileBytes> file;
};

class BinaryWriter final : public ValueWriter {
 public:
  // Appends to `out`, which must outlive the writer. A file-backed Binary's bytes are read into
  // `out`, or, given `files`, listed there instead.
  explicit BinaryWriter(Bytes& out, std::vector<FilePart>* files = nullptr) : out_(out), files_(files) {}

  void WriteInteger(std::string_view name, std::int32_t value) override;
  void WriteInt64(std::string_view name, std::int64_t value) override;
  void WriteBoolean(std::string_view name, bool value) override;
  void WriteDateTime(std::string_view name, double value) override;
  void WriteString(std::string_view name, std::string_view value) override;
  void WriteEnum(std::string_view name, std::uint8_t ordinal, const EnumInfo& info) override;
  void WriteBinary(std::string_view name, const Binary* value) override;
  void WriteStruct(std::string_view name, const StructBase* value) override;
  void WriteArray(std::string_view name, const ArrayBase* value) override;

 private:
  void PutU32(std::uint32_t value);
  void PutU64(std::uint64_t value);
  void PutBytes(const void* data, std::size_t size);
  void PutLength(std::size_t size);

  Bytes& out_;
  std::vector<FilePart>* const files_;
};

}  // namespace vex::rpc
