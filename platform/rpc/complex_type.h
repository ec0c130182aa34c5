// Bases of the contract's structs and arrays, the Binary stream, and the owning field
// wrapper of auto-create structs.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/rpc/type_info.h"

namespace vex::rpc {

class ValueWriter;
class ValueReader;
class FileBytes;

// Every struct and array class. Objects are not copyable: Assign and Clone copy them, so a
// derived object keeps its class and no sub-object is ever shared.
class ComplexType {
 public:
  ComplexType() = default;
  ComplexType(const ComplexType&) = delete;
  ComplexType& operator=(const ComplexType&) = delete;
  virtual ~ComplexType() = default;

  virtual const TypeInfo& Type() const = 0;
  // Copies `source` into this object; raises ConversionError ("Cannot assign a %s to a %s")
  // and changes nothing when source is not of this object's class or a class derived from it.
  virtual void Assign(const ComplexType& source) = 0;
  // A new object of this object's own class with the same content.
  std::unique_ptr<ComplexType> Clone() const;
};

// A struct: fields travel in the contract's stream order.
class StructBase : public ComplexType {
 public:
  virtual void WriteFields(ValueWriter& writer) const = 0;
  virtual void ReadFields(ValueReader& reader) = 0;
};

// The contract's Binary: a stream of bytes.
struct Binary {
  std::vector<std::uint8_t> data;
  // When set, the bytes are this file's instead and data stays empty: a large answer the server
  // sends from disk. Only the binary message's writer reads it.
  std::shared_ptr<const FileBytes> file = nullptr;
  bool operator==(const Binary&) const = default;
};

// Raises ConversionError unless `source` is a `target` or derives from it.
void RequireAssignable(const ComplexType& source, const TypeInfo& target, const ComplexType& dest);

template <class T>
std::unique_ptr<T> CloneOf(const T* source) {
  if (source == nullptr) return nullptr;
  return std::unique_ptr<T>(static_cast<T*>(source->Clone().release()));
}

inline std::unique_ptr<Binary> CloneOf(const Binary* source) {
  return source == nullptr ? nullptr : std::make_unique<Binary>(*source);
}

// Owned sub-object field of an auto-create struct: reading it creates an empty object when
// absent, keeps it and returns that same object afterwards. A const read of an absent field
// sees an empty object without storing one (what travels is the same either way).
template <class T>
class AutoCreate {
 public:
  T& operator*() { return Get(); }
  T* operator->() { return &Get(); }
  const T& operator*() const { return Get(); }
  const T* operator->() const { return &Get(); }

  T& Get() {
    if (!object_) object_ = std::make_unique<T>();
    return *object_;
  }
  const T& Get() const {
    if (object_) return *object_;
    static const T empty;
    return empty;
  }
  bool IsPresent() const { return object_ != nullptr; }
  // Stores `object` (may be null); the field owns it and frees what it held before.
  void Reset(std::unique_ptr<T> object = nullptr) { object_ = std::move(object); }
  std::unique_ptr<T> Release() { return std::move(object_); }

 private:
  std::unique_ptr<T> object_;
};

}  // namespace vex::rpc
