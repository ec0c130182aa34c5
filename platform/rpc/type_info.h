// Run-time description of a contract class: its name as it travels in messages, its
// ancestor, and how to make an empty object of it.
#pragma once

#include <memory>
#include <string_view>

namespace vex::rpc {

class ComplexType;

struct TypeInfo {
  std::string_view name;
  const TypeInfo* ancestor;  // null for a root class
  std::unique_ptr<ComplexType> (*create)();

  bool DerivesFrom(const TypeInfo& base) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->ancestor)
      if (t == &base) return true;
    return false;
  }
};

template <class T>
std::unique_ptr<ComplexType> CreateInstance() {
  return std::make_unique<T>();
}

}  // namespace vex::rpc
