#include "client/shell/lists/window_openers.h"

namespace vex::client {

void WindowOpeners::Register(const std::string& item_type, Openers openers) {
  Openers& kept = openers_[item_type];
  if (openers.open) kept.open = std::move(openers.open);
  if (openers.create) kept.create = std::move(openers.create);
  if (openers.create_for) kept.create_for = std::move(openers.create_for);
}

const WindowOpeners::Openers* WindowOpeners::Find(const std::string& item_type) const {
  const auto found = openers_.find(item_type);
  return found == openers_.end() ? nullptr : &found->second;
}

bool WindowOpeners::CanOpen(const std::string& item_type) const {
  const Openers* openers = Find(item_type);
  return openers != nullptr && openers->open;
}

bool WindowOpeners::CanCreate(const std::string& item_type) const {
  const Openers* openers = Find(item_type);
  return openers != nullptr && openers->create;
}

void WindowOpeners::NotYet() const { prompts_.ShowMessage(Text("Lists", "This window is not available yet.")); }

void WindowOpeners::Open(const std::string& item_type, std::int32_t id) const {
  const Openers* openers = Find(item_type);
  if (openers != nullptr && openers->open)
    openers->open(id);
  else
    NotYet();
}

void WindowOpeners::Create(const std::string& item_type) const {
  const Openers* openers = Find(item_type);
  if (openers != nullptr && openers->create)
    openers->create();
  else
    NotYet();
}

void WindowOpeners::CreateFor(const std::string& item_type, const ItemLink& about) const {
  const Openers* openers = Find(item_type);
  if (openers != nullptr && openers->create_for)
    openers->create_for(about);
  else
    NotYet();
}

}  // namespace vex::client
