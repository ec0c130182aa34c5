/*
 * Keeps a user's module rights and group memberships in two copies: the edited state and the kept
 * state, which is what was last loaded or saved. Load fills both copies from two server calls.
 * SetModule and SetMember change only the edited state and raise the changed flag. Saved copies
 * the edited state into the kept one after a save succeeds, and Revert copies it back. Access and
 * GroupIds give the edited state in the form a save sends, while AsRead gives the kept state as
 * datasets.
 */
#include "client/helpdesk/admin/user_rights.h"

#include "client/shell/session/record_item.h"
#include "vex/lib/module_rights.h"

namespace vex::client {

// A refused call returns before anything is assigned, so the earlier user, both states and the
// flag stay as they were; a reply without a "UserGroups" dataset throws instead of answering
// false.
bool UserRights::Load(ServerAccess& access, const ResultCheck& check, std::int32_t user_id) {
  std::unique_ptr<contract::TUserAccess> modules;
  if (!check(access.Service().GetUserAccess(access.Token(), user_id, modules))) return false;
  contract::TResultCode code{};
  const BinaryAnswer answer = access.Service().GetUserGroupsDA(access.Token(), user_id, code);
  if (!check(code)) return false;
  const data::DataStream stream = DecodedStream(answer);
  const data::Dataset* groups = stream.FindDataset("UserGroups");
  if (groups == nullptr) throw ServerError("The server sent no groups of the user");
  State loaded;
  // Only offered modules are taken from the answer, and a null answer leaves the user with none.
  for (contract::TModuleCode module : kOffered) {
    if (modules && lib::HasModule(*modules, module)) loaded.modules.insert(module);
  }
  // Columns are found by name once, before any row is read.
  const std::size_t id = data::FieldIndex(groups->fields, "id", groups->name);
  const std::size_t name = data::FieldIndex(groups->fields, "GroupName", groups->name);
  const std::size_t member = data::FieldIndex(groups->fields, "IsMember", groups->name);
  for (const data::Row& row : groups->rows) {
    // A null name becomes an empty string, and a null IsMember or any value other than 1 counts as
    // not a member.
    loaded.groups.push_back({row[id].AsInt32(),
                             row[name].IsNull() ? QString() : QString::fromStdString(row[name].AsString()),
                             !row[member].IsNull() && row[member].AsInt32() == 1});
  }
  // Both copies start equal, so a Revert straight after a load gives back exactly what was loaded.
  state_ = kept_ = std::move(loaded);
  user_ = user_id;
  changed_ = false;
  return true;
}

void UserRights::SetModule(contract::TModuleCode module, bool on) {
  if (on)
    state_.modules.insert(module);
  else
    state_.modules.erase(module);
  // The flag rises on every call, even one that sets a module to what it already was.
  changed_ = true;
}

void UserRights::SetMember(std::int32_t group_id, bool member) {
  for (Group& group : state_.groups) {
    if (group.id == group_id) group.member = member;
  }
  // Every group with that id is set; an unknown id changes nothing yet still marks a change.
  changed_ = true;
}

void UserRights::Saved() {
  kept_ = state_;
  changed_ = false;
}

void UserRights::Revert() {
  state_ = kept_;
  changed_ = false;
}

std::unique_ptr<contract::TUserAccess> UserRights::Access() const {
  auto access = std::make_unique<contract::TUserAccess>();
  for (contract::TModuleCode module : kOffered) {
    // Modules outside kOffered are left out, and the order is kOffered's, not the set's.
    if (HasModule(module)) access->AddItem(module);
  }
  return access;
}

std::vector<data::Dataset> UserRights::AsRead() const {
  using data::FieldType;
  data::Dataset modules{"UserModuleCodes", {{"ModuleCode", FieldType::kInt32, 0, data::kFieldKey}}, {}};
  // Rows come from the kept state, not the edited one, in the set's order of module codes.
  for (const contract::TModuleCode module : kept_.modules) modules.rows.push_back({static_cast<std::int32_t>(module)});
  data::Dataset groups{
      "UserGroups", {{"id", FieldType::kInt32, 0, data::kFieldKey}, {"IsMember", FieldType::kInt32, 0, 0}}, {}};
  for (const Group& group : kept_.groups) groups.rows.push_back({group.id, group.member ? 1 : 0});
  return {std::move(modules), std::move(groups)};
}

// Example: groups 1 (member), 2 (not) and 3 (member) give "1,3"; with no membership the result is
// "".
std::string UserRights::GroupIds() const {
  std::string ids;
  for (const Group& group : state_.groups) {
    if (!group.member) continue;
    if (!ids.empty()) ids += ',';
    ids += std::to_string(group.id);
  }
  return ids;
}

}  // namespace vex::client
