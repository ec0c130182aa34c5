/*
 * Decodes values from a byte view for ValueReader callers: little-endian fixed-width integers,
 * length-prefixed strings, presence-flagged binaries, structs and arrays. pos_ moves forward
 * through data_, and each read compares its size with Remaining() before taking bytes or
 * allocating. A struct's class name is resolved through the registry with a one-entry cache. The
 * object is then created and its ReadFields calls back into this reader, with depth counted by
 * EnterNested and undone by DepthScope. A Binary at the end can take over the owner's buffer,
 * leaving the reader empty.
 */
#include "platform/rpc/binary_reader.h"

#include <bit>
#include <limits>
#include <string>

#include "platform/rpc/array.h"
#include "platform/rpc/errors.h"
#include "platform/rpc/utf8_text.h"

namespace vex::rpc {
namespace {

// Restores the nesting depth when an object or array has been read.
class DepthScope {
 public:
  // Does not increment the depth itself: EnterNested has done that, and the destructor undoes it
  // even when reading the contents throws.
  explicit DepthScope(int& depth) : depth_(depth) {}
  ~DepthScope() { --depth_; }
  DepthScope(const DepthScope&) = delete;
  DepthScope& operator=(const DepthScope&) = delete;

 private:
  int& depth_;
};

}  // namespace

BinaryReader::BinaryReader(ByteView data, const ClassRegistry& registry, const ReaderOptions& options, Bytes* owner)
    : data_(data), owner_(owner), registry_(registry), options_(options) {}

void BinaryReader::Need(std::size_t size) const {
  if (size > Remaining())
    throw StreamError("Unexpected end of stream: " + std::to_string(size) + " bytes needed, " +
                      std::to_string(Remaining()) + " left");
}

// For example, the bytes 01 02 00 00 give 0x0201, which is 513.
std::uint32_t BinaryReader::GetU32() {
  Need(4);
  const std::uint8_t* p = data_.data() + pos_;
  pos_ += 4;
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

std::uint64_t BinaryReader::GetU64() {
  // The low word is read in its own statement because the order in which the operands of | are
  // evaluated is unspecified.
  const std::uint64_t low = GetU32();
  return low | std::uint64_t{GetU32()} << 32;
}

bool BinaryReader::GetPresence() {
  Need(1);
  const std::uint8_t flag = data_[pos_++];
  if (flag > 1) throw StreamError("Invalid presence flag " + std::to_string(flag));
  return flag == 1;
}

// With max_depth 3, entering a fourth nested level throws.
void BinaryReader::EnterNested() {
  if (depth_ >= options_.max_depth)
    throw StreamError("Nesting deeper than " + std::to_string(options_.max_depth) + " levels");
  ++depth_;
}

std::string_view BinaryReader::GetBytes(std::size_t max_length) {
  const auto length = static_cast<std::int32_t>(GetU32());
  // Read as signed, so 0xFFFFFFFF is -1 and yields an empty view. The view returned points into
  // data_ and lives only as long as data_ does.
  if (length <= 0) return {};  // the stream format reads a length of 0 or less as empty
  if (static_cast<std::size_t>(length) > max_length || static_cast<std::size_t>(length) > Remaining())
    throw StreamError("Invalid string length " + std::to_string(length));
  const std::string_view bytes(reinterpret_cast<const char*>(data_.data() + pos_), static_cast<std::size_t>(length));
  pos_ += bytes.size();
  return bytes;
}

const TypeInfo& BinaryReader::ClassOf(std::string_view class_name, const TypeInfo& declared) {
  // Repeated elements of one class skip the registry lookup.
  if (last_type_ == nullptr || last_type_->name != class_name) last_type_ = registry_.FindType(class_name);
  if (last_type_ == nullptr) throw StreamError("Unknown class \"" + std::string(class_name) + "\" in stream");
  if (!last_type_->DerivesFrom(declared))
    throw StreamError("Unexpected class \"" + std::string(class_name) + "\" in stream where \"" +
                      std::string(declared.name) + "\" is expected");
  return *last_type_;
}

std::int32_t BinaryReader::ReadInteger(std::string_view) { return static_cast<std::int32_t>(GetU32()); }

std::int64_t BinaryReader::ReadInt64(std::string_view) { return static_cast<std::int64_t>(GetU64()); }

bool BinaryReader::ReadBoolean(std::string_view name) { return ReadEnum(name, kBooleanInfo) == 1; }

double BinaryReader::ReadDateTime(std::string_view) { return std::bit_cast<double>(GetU64()); }

std::string BinaryReader::ReadString(std::string_view name) {
  // No length cap beyond the bytes that remain.
  const std::string_view text = GetBytes(std::numeric_limits<std::size_t>::max());
  if (options_.texts_only) {
    if (const std::string why = WhyNotText(text); !why.empty())
      throw StreamError("The value of \"" + std::string(name) + "\" is not text: " + why);
  }
  return std::string(text);
}

std::uint8_t BinaryReader::ReadEnum(std::string_view, const EnumInfo& info) {
  const std::uint32_t ordinal = GetU32();
  // The ordinal is checked against the enum's size before it is narrowed to 8 bits.
  if (ordinal >= info.Size())
    throw StreamError("Invalid ordinal " + std::to_string(ordinal) + " for " + std::string(info.name));
  return static_cast<std::uint8_t>(ordinal);
}

std::unique_ptr<Binary> BinaryReader::ReadBinary(std::string_view) {
  if (!GetPresence()) return nullptr;
  const auto length = static_cast<std::int32_t>(GetU32());
  if (length < 0 || static_cast<std::size_t>(length) > Remaining())
    throw StreamError("Invalid binary length " + std::to_string(length));
  auto value = std::make_unique<Binary>();
  // Only a value that is most of the buffer takes it over, which would otherwise keep room for
  // what came before it.
  const auto size = static_cast<std::size_t>(length);
  // The buffer is taken over only when the Binary ends the data and is at least as long as what
  // precedes it. For example, with 100 bytes, pos_ at 40 and a length of 60, the buffer is moved
  // and its first 40 bytes erased. Clearing owner_ makes this happen once at most.
  if (owner_ != nullptr && pos_ + size == data_.size() && size >= pos_) {
    value->data = std::move(*owner_);
    value->data.erase(value->data.begin(), value->data.begin() + static_cast<std::ptrdiff_t>(pos_));
    owner_ = nullptr;
    data_ = {};
    pos_ = 0;
    return value;
  }
  value->data.assign(data_.begin() + static_cast<std::ptrdiff_t>(pos_),
                     data_.begin() + static_cast<std::ptrdiff_t>(pos_) + length);
  pos_ += static_cast<std::size_t>(length);
  return value;
}

std::unique_ptr<StructBase> BinaryReader::ReadStruct(std::string_view, const TypeInfo& declared) {
  if (!GetPresence()) return nullptr;
  // The class name is held to max_name_length, unlike String values.
  const std::string_view class_name = GetBytes(options_.max_name_length);
  const TypeInfo& type = ClassOf(class_name, declared);
  EnterNested();
  DepthScope scope(depth_);
  // ClassOf has checked that the type derives from `declared`, so its object is treated as a
  // StructBase.
  std::unique_ptr<StructBase> value(static_cast<StructBase*>(type.create().release()));
  value->ReadFields(*this);
  return value;
}

std::unique_ptr<ArrayBase> BinaryReader::ReadArray(std::string_view, const TypeInfo& declared) {
  if (!GetPresence()) return nullptr;
  const auto count = static_cast<std::int32_t>(GetU32());
  std::unique_ptr<ArrayBase> value(static_cast<ArrayBase*>(declared.create().release()));
  // Each element takes at least MinEncodedElementSize bytes, so with 100 bytes left and a minimum
  // of 4, the count can be at most 25. This is checked before any element is read.
  if (count < 0 || static_cast<std::size_t>(count) > Remaining() / value->MinEncodedElementSize())
    throw StreamError("Invalid array count " + std::to_string(count) + " for " + std::string(declared.name));
  EnterNested();
  DepthScope scope(depth_);
  value->ReadElements(*this, count);
  return value;
}

}  // namespace vex::rpc

