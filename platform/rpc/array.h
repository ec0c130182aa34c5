// Bases of the contract's arrays. An array holds Count elements in a storage vector whose
// length is its capacity; AddItem grows the storage by the growth rule, while Resize, Delete
// and Clear set it to exactly the new Count. Object elements (structs, Binary) are owned by
// the array and may be absent.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/rpc/complex_type.h"
#include "platform/rpc/value_reader.h"
#include "platform/rpc/value_writer.h"

namespace vex::rpc {

class ArrayBase : public ComplexType {
 public:
  std::int32_t Count() const { return count_; }
  virtual std::int32_t Capacity() const = 0;
  // Sets Count and the storage length to `count`; new cells are zero or absent.
  virtual void Resize(std::int32_t count) = 0;
  // Removes element `index`; the elements after it move down by one.
  virtual void Delete(std::int32_t index) = 0;
  virtual void Clear() = 0;
  // Enlarges the storage: L > 64 by L / 4, 9 to 64 by 16, 0 to 8 by 4; Count stays.
  virtual void Grow() = 0;

  // Serializer side: the elements only; the presence flag and the count are the writer's.
  virtual void WriteElements(ValueWriter& writer) const = 0;
  virtual void ReadElements(ValueReader& reader, std::int32_t count) = 0;
  // The fewest bytes one element takes on the wire, so a reader can refuse a count that the
  // remaining bytes cannot hold before it allocates anything.
  virtual std::size_t MinEncodedElementSize() const = 0;

 protected:
  static std::int32_t GrownCapacity(std::int32_t capacity);
  // "Array index out of bounds (%d)." unless 0 <= index < Count.
  void CheckIndex(std::int32_t index) const;
  // "Invalid index %d" for index >= Count, a range error for a negative index.
  void CheckDeleteIndex(std::int32_t index) const;
  // Raises ConversionError unless source is of this array's class; false for self-assignment.
  bool BeginAssign(const ComplexType& source) const;

  std::int32_t count_ = 0;
};

template <class Cell>
class ArrayOf : public ArrayBase {
 public:
  std::int32_t Capacity() const override { return static_cast<std::int32_t>(cells_.size()); }
  void Resize(std::int32_t count) override {
    CheckNotNegative(count);
    cells_.resize(static_cast<std::size_t>(count_));  // spare cells come back zero or absent
    cells_.resize(static_cast<std::size_t>(count));
    count_ = count;
  }
  void Delete(std::int32_t index) override {
    CheckDeleteIndex(index);
    cells_.erase(cells_.begin() + index);
    --count_;
    cells_.resize(static_cast<std::size_t>(count_));
  }
  void Clear() override {
    cells_.clear();
    cells_.shrink_to_fit();
    count_ = 0;
  }
  void Grow() override { cells_.resize(static_cast<std::size_t>(GrownCapacity(Capacity()))); }

 protected:
  std::int32_t Append(Cell cell) {
    if (count_ == Capacity()) Grow();
    cells_[static_cast<std::size_t>(count_)] = std::move(cell);
    return count_++;
  }
  Cell& CellAt(std::int32_t index) {
    CheckIndex(index);
    return cells_[static_cast<std::size_t>(index)];
  }
  const Cell& CellAt(std::int32_t index) const {
    CheckIndex(index);
    return cells_[static_cast<std::size_t>(index)];
  }
  static void CheckNotNegative(std::int32_t count);

  std::vector<Cell> cells_;
};

// Integers (TIds) and enumeration values (TUserAccess).
template <class E>
class ScalarArray : public ArrayOf<E> {
 public:
  E GetItem(std::int32_t index) const { return this->CellAt(index); }
  void SetItem(std::int32_t index, E value) { this->CellAt(index) = value; }
  E& GetItemRef(std::int32_t index) { return this->CellAt(index); }
  // Bytes of one storage cell: 1 for an enumeration, 4 for an integer.
  static constexpr std::int32_t ItemSize() { return sizeof(E); }

  void Assign(const ComplexType& source) override {
    if (!this->BeginAssign(source)) return;
    const auto& from = static_cast<const ScalarArray&>(source);
    this->Clear();
    this->Resize(from.Count());
    for (std::int32_t i = 0; i < from.Count(); ++i) this->cells_[i] = from.cells_[i];
  }
  void WriteElements(ValueWriter& writer) const override {
    for (std::int32_t i = 0; i < this->count_; ++i) {
      if constexpr (std::is_enum_v<E>)
        WriteEnumValue(writer, "item", this->cells_[i]);
      else
        writer.WriteInteger("item", this->cells_[i]);
    }
  }
  void ReadElements(ValueReader& reader, std::int32_t count) override {
    this->Resize(count);
    for (std::int32_t i = 0; i < count; ++i) {
      if constexpr (std::is_enum_v<E>)
        this->cells_[i] = ReadEnumValue<E>(reader, "item");
      else
        this->cells_[i] = reader.ReadInteger("item");
    }
  }
  std::size_t MinEncodedElementSize() const override { return 4; }

 protected:
  std::int32_t AddItem(E value) { return this->Append(value); }
};

// Struct elements (of the element class or a class derived from it) and Binary elements.
template <class E>
class ObjectArray : public ArrayOf<std::unique_ptr<E>> {
 public:
  // The element, or null when absent; the array keeps owning it.
  E* GetItem(std::int32_t index) { return this->CellAt(index).get(); }
  const E* GetItem(std::int32_t index) const { return this->CellAt(index).get(); }
  // Stores `element` in cell `index`; the element that was there is handed back, not freed.
  std::unique_ptr<E> SetItem(std::int32_t index, std::unique_ptr<E> element) {
    return std::exchange(this->CellAt(index), std::move(element));
  }

  void Assign(const ComplexType& source) override {
    if (!this->BeginAssign(source)) return;
    const auto& from = static_cast<const ObjectArray&>(source);
    this->Clear();
    this->Resize(from.Count());
    for (std::int32_t i = 0; i < from.Count(); ++i) this->cells_[i] = CloneOf(from.cells_[i].get());
  }
  void WriteElements(ValueWriter& writer) const override {
    for (std::int32_t i = 0; i < this->count_; ++i) {
      if constexpr (std::is_same_v<E, Binary>)
        writer.WriteBinary("item", this->cells_[i].get());
      else
        writer.WriteStruct("item", this->cells_[i].get());
    }
  }
  void ReadElements(ValueReader& reader, std::int32_t count) override {
    this->Resize(count);
    for (std::int32_t i = 0; i < count; ++i) {
      if constexpr (std::is_same_v<E, Binary>)
        this->cells_[i] = reader.ReadBinary("item");
      else
        this->cells_[i] = ReadStructOf<E>(reader, "item");
    }
  }
  std::size_t MinEncodedElementSize() const override { return 1; }

 protected:
  E& Add() {
    auto element = std::make_unique<E>();
    E& added = *element;
    this->Append(std::move(element));
    return added;
  }
  std::int32_t AddItem(std::unique_ptr<E> element) { return this->Append(std::move(element)); }
};

void RaiseNegativeCount(std::int32_t count);

template <class Cell>
void ArrayOf<Cell>::CheckNotNegative(std::int32_t count) {
  if (count < 0) RaiseNegativeCount(count);
}

}  // namespace vex::rpc
