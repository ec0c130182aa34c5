// generated from MiniLib.xml, do not edit
// The contract's structs and arrays. Fields are public and carry the contract's names.
// Sub-objects (structs, arrays, Binary) are owned by their struct: in an auto-create struct
// a sub-object field is an rpc::AutoCreate, created empty on first read; in the other
// structs it is a std::unique_ptr that stays null until set. Assign copies into this
// object (and raises "Cannot assign a %s to a %s" across unrelated classes); Clone makes a
// copy of the object's own class. Fields travel in stream order: all fields, inherited ones
// included, sorted by name with case ignored; a field appended to the contract after its first
// callers is a std::optional that travels after the others, absent when a message ends before it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/rpc/array.h"
#include "vexlib/enums.h"

namespace vex::contract {

class TBigItem;
class TItem;
class TOptions;
class TFolder;
class TTags;
class TItems;
class TBlobs;

class TTags final : public rpc::ScalarArray<TStatus> {
 public:
  static const rpc::TypeInfo kType;
  TTags();
  ~TTags() override;
  const rpc::TypeInfo& Type() const override { return kType; }
  using ScalarArray::AddItem;
};

class TItems final : public rpc::ObjectArray<TItem> {
 public:
  static const rpc::TypeInfo kType;
  TItems();
  ~TItems() override;
  const rpc::TypeInfo& Type() const override { return kType; }
  using ObjectArray::Add;
  using ObjectArray::AddItem;
};

class TBlobs final : public rpc::ObjectArray<rpc::Binary> {
 public:
  static const rpc::TypeInfo kType;
  TBlobs();
  ~TBlobs() override;
  const rpc::TypeInfo& Type() const override { return kType; }
};

// One item.
class TItem : public rpc::StructBase {
 public:
  static const rpc::TypeInfo kType;
  TItem();
  ~TItem() override;
  const rpc::TypeInfo& Type() const override { return kType; }
  void Assign(const rpc::ComplexType& source) override;
  void WriteFields(rpc::ValueWriter& writer) const override;
  void ReadFields(rpc::ValueReader& reader) override;

  std::int32_t id = 0;
  std::string Name;
  TStatus Status{};
  rpc::AutoCreate<TTags> Tags;
  rpc::AutoCreate<rpc::Binary> Picture;
  double Added = 0.0;
  bool Active = false;
};

class TBigItem final : public TItem {
 public:
  static const rpc::TypeInfo kType;
  TBigItem();
  ~TBigItem() override;
  const rpc::TypeInfo& Type() const override { return kType; }
  void Assign(const rpc::ComplexType& source) override;
  void WriteFields(rpc::ValueWriter& writer) const override;
  void ReadFields(rpc::ValueReader& reader) override;

  std::int64_t Weight = 0;
};

class TOptions final : public rpc::StructBase {
 public:
  static const rpc::TypeInfo kType;
  TOptions();
  ~TOptions() override;
  const rpc::TypeInfo& Type() const override { return kType; }
  void Assign(const rpc::ComplexType& source) override;
  void WriteFields(rpc::ValueWriter& writer) const override;
  void ReadFields(rpc::ValueReader& reader) override;

  std::string Title;
  std::optional<std::string> Answer;
  std::int32_t Size = 0;
  std::optional<TStatus> Mode;
};

class TFolder final : public rpc::StructBase {
 public:
  static const rpc::TypeInfo kType;
  TFolder();
  ~TFolder() override;
  const rpc::TypeInfo& Type() const override { return kType; }
  void Assign(const rpc::ComplexType& source) override;
  void WriteFields(rpc::ValueWriter& writer) const override;
  void ReadFields(rpc::ValueReader& reader) override;

  std::unique_ptr<TItems> Items;
  std::unique_ptr<rpc::Binary> Cover;
  std::unique_ptr<TFolder> Parent;
};

}  // namespace vex::contract
