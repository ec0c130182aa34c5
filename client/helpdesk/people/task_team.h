// The users a task may be assigned to: those who can see it under the share option chosen in
// the window. Inherited follows the project chosen in the window, which need not be the one
// stored with the task: the stored project is asked through the task, another one through its
// own public flag and shares.
#pragma once

#include <optional>
#include <string>

#include "client/helpdesk/people/share_options.h"
#include "client/shell/lists/list_table_model.h"
#include "client/shell/session/record_item.h"

namespace vex::client {

// What the team depends on; a change of it reloads the team.
struct TeamChoice {
  ShareOption option = ShareOption::kPublic;
  std::int32_t task_id = 0;
  std::string groups;                   // Private: the sharing groups
  std::optional<std::int32_t> project;  // Inherited: the project chosen in the window
  bool stored_project = false;          // that project is the one the server holds for the task
  bool operator==(const TeamChoice&) const = default;
};

class TaskTeam {
 public:
  TaskTeam(ServerAccess& access, const ResultCheck& check);

  // Rows "Id", "FileAs", "Organization".
  ListTableModel& Model() { return model_; }
  const TeamChoice& Loaded() const { return loaded_; }

  // Loads the team of the choice; false when a result check refused, and the team stays as it
  // was.
  bool Load(const TeamChoice& choice);

 private:
  // The users' groups and share type that the server lists the team by; none when a read of
  // the project was refused.
  std::optional<std::pair<std::string, contract::TShareType>> Query(const TeamChoice& choice);

  ServerAccess& access_;
  const ResultCheck& check_;
  ListTableModel model_;
  TeamChoice loaded_;
};

}  // namespace vex::client
