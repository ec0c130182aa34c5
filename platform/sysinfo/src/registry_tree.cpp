/*
 * Keeps an in-memory registry as a tree of keys with named values and children compared by
 * LessIgnoreCase. KeyAt creates any missing keys along a backslash path for writers. FindKey only
 * walks existing keys, so reading an absent path gives empty results and adds nothing.
 */
#include "vex/sysinfo/registry_tree.h"

#include "text_util.h"

namespace vex::sysinfo {

struct RegistryTree::Key {
  std::string name;
  ValueRow values;
  // name keeps the spelling of the segment that first created the key; later paths that differ
  // only by case reach the same child.
  std::map<std::string, std::unique_ptr<Key>, LessIgnoreCase> children;
};

namespace {

template <class F>
void ForEachSegment(std::string_view keyPath, F&& f) {
  while (!keyPath.empty()) {
    const auto end = keyPath.find('\\');
    const std::string_view segment = keyPath.substr(0, end);
    // Empty segments, from doubled, leading or trailing backslashes, are skipped; f returning
    // false ends the walk.
    if (!segment.empty() && !f(segment)) return;
    keyPath = end == std::string_view::npos ? std::string_view{} : keyPath.substr(end + 1);
  }
}

}  // namespace

RegistryTree::RegistryTree() : root_(std::make_unique<Key>()) {}
RegistryTree::~RegistryTree() = default;
RegistryTree::RegistryTree(RegistryTree&&) noexcept = default;
RegistryTree& RegistryTree::operator=(RegistryTree&&) noexcept = default;

RegistryTree::Key& RegistryTree::KeyAt(std::string_view keyPath) {
  Key* key = root_.get();
  ForEachSegment(keyPath, [&](std::string_view segment) {
    auto it = key->children.find(segment);
    if (it == key->children.end()) {
      auto child = std::make_unique<Key>();
      child->name = std::string(segment);
      std::string mapKey = child->name;
      it = key->children.emplace(std::move(mapKey), std::move(child)).first;
    }
    key = it->second.get();
    return true;
  });
  // A path that is empty or made only of backslashes gives the root.
  return *key;
}

const RegistryTree::Key* RegistryTree::FindKey(std::string_view keyPath) const {
  const Key* key = root_.get();
  ForEachSegment(keyPath, [&](std::string_view segment) {
    const auto it = key->children.find(segment);
    // A missing segment sets key to null, and the false return ends the walk, so null is returned.
    key = it == key->children.end() ? nullptr : it->second.get();
    return key != nullptr;
  });
  return key;
}

void RegistryTree::AddKey(std::string_view keyPath) { KeyAt(keyPath); }

void RegistryTree::SetValue(std::string_view keyPath, std::string name, Value value) {
  KeyAt(keyPath).values.Set(std::move(name), std::move(value));
}

std::vector<std::string> RegistryTree::Subkeys(std::string_view keyPath) {
  std::vector<std::string> names;
  // Names come in map order, each in its stored spelling.
  if (const Key* key = FindKey(keyPath))
    for (const auto& [name, child] : key->children) names.push_back(child->name);
  return names;
}

ValueRow RegistryTree::Values(std::string_view keyPath) {
  const Key* key = FindKey(keyPath);
  return key ? key->values : ValueRow{};
}

}  // namespace vex::sysinfo
