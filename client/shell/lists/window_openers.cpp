/*
 * Keeps, for each item type, a set of window callbacks that families register and that list pages
 * call through. Register merges new callbacks into the kind's map entry. Each call looks up the
 * kind, calls its callback when one is set, and otherwise shows the not-available message.
 * ReferencesOf builds the references a new item starts with from an ItemLink.
 */
#include "client/shell/lists/window_openers.h"

namespace vex::client {

// This goes one level only: the items in also are added in order, while their own also lists and
// the customer fields are not read.
std::unique_ptr<contract::TReferences> ReferencesOf(const ItemLink& about) {
  auto references = std::make_unique<contract::TReferences>();
  const auto add = [&references](const ItemLink& item) {
    contract::TReference& reference = references->Add();
    reference.RefId = item.id;
    reference.RefType = item.item_type;
    reference.Description = item.description;
    reference.Reciprocal = true;
  };
  add(about);
  for (const ItemLink& also : about.also) add(also);
  return references;
}

void WindowOpeners::Register(const std::string& item_type, Openers openers) {
  // The first registration of a kind makes its entry, so a kind registered with every opener empty
  // is found but can neither open nor create.
  Openers& kept = openers_[item_type];
  // Only set openers replace the kept ones, so several registrations of one kind combine in any
  // order, the later one winning on the same opener.
  if (openers.open) kept.open = std::move(openers.open);
  if (openers.create) kept.create = std::move(openers.create);
  if (openers.create_for) kept.create_for = std::move(openers.create_for);
  if (openers.create_for_period) kept.create_for_period = std::move(openers.create_for_period);
  if (openers.merge) kept.merge = std::move(openers.merge);
  if (openers.pick) kept.pick = std::move(openers.pick);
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

// The pointer to member picks which callback to run; an empty one shows the message instead of
// being called.
template <typename Opener, typename... Arguments>
void WindowOpeners::Run(const std::string& item_type, Opener Openers::*opener, const Arguments&... arguments) const {
  const Openers* openers = Find(item_type);
  if (openers != nullptr && openers->*opener)
    (openers->*opener)(arguments...);
  else
    NotYet();
}

void WindowOpeners::Open(const std::string& item_type, std::int32_t id) const { Run(item_type, &Openers::open, id); }

void WindowOpeners::Create(const std::string& item_type) const { Run(item_type, &Openers::create); }

void WindowOpeners::CreateFor(const std::string& item_type, const ItemLink& about) const {
  Run(item_type, &Openers::create_for, about);
}

void WindowOpeners::CreateForPeriod(const std::string& item_type, const QDateTime& start, const QDateTime& end) const {
  Run(item_type, &Openers::create_for_period, start, end);
}

void WindowOpeners::Merge(const std::string& item_type, const std::vector<std::int32_t>& ids) const {
  Run(item_type, &Openers::merge, ids);
}

std::optional<std::int32_t> WindowOpeners::Pick(const std::string& item_type) const {
  const Openers* openers = Find(item_type);
  if (openers != nullptr && openers->pick) return openers->pick();
  NotYet();
  return std::nullopt;
}

}  // namespace vex::client
