// The rights of a user as his window edits them: the modules he may use and the groups he is in,
// loaded with two calls and sent with his record in one save, beside what was last loaded or
// saved of them, so that the server changes only what the window changed. Each group keeps its id.
#pragma once

#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "client/shell/session/result_check.h"
#include "client/shell/session/server_access.h"
#include "vex/data/dataset.h"

namespace vex::client {

class UserRights {
 public:
  // The modules the window offers, in the order a save lists them.
  static constexpr std::array<contract::TModuleCode, 5> kOffered = {
      contract::TModuleCode::modAdmin, contract::TModuleCode::modCalendar, contract::TModuleCode::modHelpDesk,
      contract::TModuleCode::modInventory, contract::TModuleCode::modReportLoom};

  struct Group {
    std::int32_t id;
    QString name;
    bool member;
  };

  // The user's modules, then every group with his membership; a refused call leaves what was
  // loaded before and answers false. A load ends unchanged.
  bool Load(ServerAccess& access, const ResultCheck& check, std::int32_t user_id);
  // Whether the rights of that user were loaded.
  bool Loaded(std::int32_t user_id) const { return user_ == user_id; }

  bool HasModule(contract::TModuleCode module) const { return state_.modules.count(module) > 0; }
  void SetModule(contract::TModuleCode module, bool on);
  const std::vector<Group>& Groups() const { return state_.groups; }
  void SetMember(std::int32_t group_id, bool member);

  // Set by every change until the next load, save or revert.
  bool Changed() const { return changed_; }
  // The server now holds what is shown.
  void Saved();
  // Back to what was last loaded or saved.
  void Revert();

  // The offered modules that are on, in the offered order.
  std::unique_ptr<contract::TUserAccess> Access() const;
  // The ids of the groups he is in, "1,3", empty for none.
  std::string GroupIds() const;
  // What was last loaded or saved, as the save sends it back: "UserModuleCodes" (ModuleCode)
  // and "UserGroups" (id, IsMember).
  std::vector<data::Dataset> AsRead() const;

 private:
  struct State {
    std::set<contract::TModuleCode> modules;
    std::vector<Group> groups;
  };
  std::optional<std::int32_t> user_;
  State state_;
  State kept_;
  bool changed_ = false;
};

}  // namespace vex::client
