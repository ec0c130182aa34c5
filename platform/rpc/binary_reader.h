// Reads the binary stream encoding (layout in binary_writer.h) from untrusted bytes. Every
// length and count is checked against the bytes that remain before anything is allocated;
// nesting depth and name lengths are capped by ReaderOptions. A failure raises StreamError.
#pragma once

#include "platform/rpc/bytes.h"
#include "platform/rpc/class_registry.h"
#include "platform/rpc/reader_options.h"
#include "platform/rpc/value_reader.h"

namespace vex::rpc {

class BinaryReader final : public ValueReader {
 public:
  // `data` and `registry` must outlive the reader. Given `owner`, the buffer that `data` is the
  // whole of: a Binary that runs to the end of the data and is most of it takes that buffer over
  // instead of a copy (the large value of a request is its last), and the reader is then at its end.
  BinaryReader(ByteView data, const ClassRegistry& registry, const ReaderOptions& options, Bytes* owner = nullptr);

  std::int32_t ReadInteger(std::string_view name) override;
  std::int64_t ReadInt64(std::string_view name) override;
  bool ReadBoolean(std::string_view name) override;
  double ReadDateTime(std::string_view name) override;
  std::string ReadString(std::string_view name) override;
  std::uint8_t ReadEnum(std::string_view name, const EnumInfo& info) override;
  std::unique_ptr<Binary> ReadBinary(std::string_view name) override;
  std::unique_ptr<StructBase> ReadStruct(std::string_view name, const TypeInfo& declared) override;
  std::unique_ptr<ArrayBase> ReadArray(std::string_view name, const TypeInfo& declared) override;
  // An object with an appended field travels last: the field is there when bytes remain.
  bool HasValue(std::string_view) override { return Remaining() > 0; }

  std::size_t Remaining() const { return data_.size() - pos_; }
  // The String values still to read are taken whatever their bytes, ReaderOptions::texts_only aside.
  void TakeAnyText() { options_.texts_only = false; }

  // The registered class named `class_name` where `declared` is expected: `declared` itself or
  // a class derived from it. Raises StreamError for an unknown or unrelated class.
  const TypeInfo& ClassOf(std::string_view class_name, const TypeInfo& declared);

 private:
  void Need(std::size_t size) const;
  std::uint32_t GetU32();
  std::uint64_t GetU64();
  bool GetPresence();
  std::string_view GetBytes(std::size_t max_length);
  void EnterNested();

  ByteView data_;
  Bytes* owner_;
  std::size_t pos_ = 0;
  const ClassRegistry& registry_;
  ReaderOptions options_;
  int depth_ = 0;
  const TypeInfo* last_type_ = nullptr;  // arrays repeat one class; spares the registry lookup
};

}  // namespace vex::rpc
