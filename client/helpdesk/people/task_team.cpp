/*
 * Loads the users a task is shared with. Query turns the sharing choice into a group list or task
 * id together with a share type. Load sends that to GetUsersInGroups and fills model_. loaded_
 * records the choice only after a successful load.
 */
#include "client/helpdesk/people/task_team.h"

#include "client/shell/lists/server_list.h"

namespace vex::client {
namespace {

using contract::TShareType;

// The table of that name in the answer; raises ServerError when the answer holds none.
data::ClientTable AnswerTable(const BinaryAnswer& answer, const std::string& name) {
  data::ClientTable table(name);
  table.LoadFrom(DecodedStream(answer));
  return table;
}

}  // namespace

TaskTeam::TaskTeam(ServerAccess& access, const ResultCheck& check)
    : access_(access), check_(check), model_("UsersInGroups") {}

std::optional<std::pair<std::string, TShareType>> TaskTeam::Query(const TeamChoice& choice) {
  const std::string task = std::to_string(choice.task_id);
  switch (choice.option) {
    case ShareOption::kPublic: return std::pair(task, TShareType::tstPublic);
    case ShareOption::kPrivate: return std::pair(choice.groups, TShareType::tstPrivate);
    case ShareOption::kInherited: break;
  }
  // Inherited goes by the task id when stored_project is set; with no project at all it becomes an
  // empty group list under Private.
  if (choice.stored_project) return std::pair(task, TShareType::tstInherited);
  if (!choice.project) return std::pair(std::string(), TShareType::tstPrivate);
  contract::TResultCode code{};
  const BinaryAnswer project = access_.Service().GetProjectDA(access_.Token(), *choice.project, code);
  // A failed check answers nullopt, so Load gives up without asking for users.
  if (!check_(code)) return std::nullopt;
  const data::ClientTable read = AnswerTable(project, "Projects");
  // Otherwise the project is read. A public project makes the task public; a read with no rows, or
  // a project that is not public, uses the groups of the project's shares.
  if (read.RowCount() > 0 && StoredShareOption(read, false) == ShareOption::kPublic)
    return std::pair(task, TShareType::tstPublic);
  const BinaryAnswer shares = access_.Service().GetProjectSharesDA(access_.Token(), *choice.project, code);
  if (!check_(code)) return std::nullopt;
  return std::pair(SharingGroups(AnswerTable(shares, "ItemShares")), TShareType::tstPrivate);
}

bool TaskTeam::Load(const TeamChoice& choice) {
  const auto query = Query(choice);
  if (!query) return false;
  contract::TResultCode code{};
  const BinaryAnswer users = access_.Service().GetUsersInGroups(access_.Token(), query->first, query->second, code);
  if (!check_(code)) return false;
  data::DataStream stream = DecodedStream(users);
  data::Dataset* rows = FirstDataset(stream);
  // An answer with no dataset is raised as ServerError rather than answered with false.
  if (rows == nullptr) throw ServerError("The server sent no team for the task");
  model_.Load(*rows);
  loaded_ = choice;
  return true;
}

}  // namespace vex::client
