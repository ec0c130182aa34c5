// An in-memory registry tree: the fake's scripted registry and the local machine's software keys.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vex/sysinfo/registry_reader.h"

namespace vex::sysinfo {

class RegistryTree : public RegistryReader {
public:
  RegistryTree();
  ~RegistryTree() override;
  RegistryTree(RegistryTree&&) noexcept;
  RegistryTree& operator=(RegistryTree&&) noexcept;

  // Creates the key and its parents when they do not exist.
  void AddKey(std::string_view keyPath);
  void SetValue(std::string_view keyPath, std::string name, Value value);

  // Subkey names as they were added, sorted ignoring case.
  std::vector<std::string> Subkeys(std::string_view keyPath) override;
  ValueRow Values(std::string_view keyPath) override;

private:
  struct Key;
  Key& KeyAt(std::string_view keyPath);
  const Key* FindKey(std::string_view keyPath) const;

  std::unique_ptr<Key> root_;
};

}  // namespace vex::sysinfo
