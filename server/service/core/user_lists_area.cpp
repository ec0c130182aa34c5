/*
 * Answers the user and group lists and saves users for the service's callers. Each call checks the
 * session first; GetUserGroupsDA and GetUsersInGroups still answer a dataset when access is
 * refused, while the saves stop early. GetUsersInGroups picks one of three statements by share
 * type and wraps it so every result takes the fields of the schema's UsersInGroups dataset.
 * UpdateUserEx runs the user deltas and the rights and groups changes on one transaction and
 * commits only when no change was refused.
 */
#include "server/service/core/user_lists_area.h"

#include <algorithm>

#include "server/service/core/data_readers.h"
#include "server/service/core/dataset_output.h"
#include "server/service/core/delta_writers.h"
#include "server/service/core/id_list.h"
#include "server/service/core/module_sets.h"
#include "server/service/core/user_rights.h"
#include "vex/data/transaction.h"

namespace vex::service {

using contract::TResultCode;
using contract::TShareType;

namespace {

// Members of the listed groups; the ids are bound as one array.
constexpr std::string_view kMembersOfGroups =
    "SELECT u.Id, u.FileAs, u.Organization FROM qmUsers u WHERE u.IsArchived = 0 AND EXISTS"
    " (SELECT 1 FROM qmGroupUsers gu WHERE gu.UserId = u.Id AND gu.GroupId = ANY (CAST(:aIds AS int[])))";

// The users who may see the listed tasks through their projects: members of the groups that
// share a private project of one of them, and everyone when one of them is in a public project
// (the union keeps duplicates).
constexpr std::string_view kUsersOfTasks =
    "SELECT u.Id, u.FileAs, u.Organization FROM qmUsers u WHERE u.IsArchived = 0 AND EXISTS"
    " (SELECT 1 FROM qmGroupUsers gu WHERE gu.UserId = u.Id AND gu.GroupId IN"
    " (SELECT gi.GroupId FROM qmGroupItems gi WHERE gi.ItemType = 'qmProjects' AND gi.ItemId IN"
    " (SELECT p.Id FROM qmProjects p JOIN qmTasks t ON t.ProjectId = p.Id"
    " WHERE t.Id = ANY (CAST(:aIds AS int[])) AND p.IsPublic = 0)))"
    " UNION ALL SELECT u.Id, u.FileAs, u.Organization FROM qmUsers u WHERE u.IsArchived = 0 AND EXISTS"
    " (SELECT 1 FROM qmProjects p JOIN qmTasks t ON t.ProjectId = p.Id"
    " WHERE t.Id = ANY (CAST(:aIds AS int[])) AND p.IsPublic = 1)";

// The statement for a share type: the schema's UserList dataset for tstPublic, the task query for
// tstInherited and the group-members query for tstPrivate; the two own queries read their ids from
// :aIds.
std::string UsersInGroupsStatement(ServiceContext& context, TShareType type) {
  switch (type) {
    case TShareType::tstPublic: return context.Environment().Schema().GetDataset("UserList").sql;
    case TShareType::tstInherited: return std::string(kUsersOfTasks);
    case TShareType::tstPrivate: return std::string(kMembersOfGroups);
  }
  // Reached only for a value outside the three named cases, since each case returns.
  throw data::DataError("Unknown TShareType specified");
}

}  // namespace

std::unique_ptr<rpc::Binary> UserListsArea::GetUsers(const std::string& aAuthenticationCode, std::int32_t aPageNumber,
                                                     std::int32_t aPageSize, const std::string& aOrderBy,
                                                     const contract::TqmFilterCriteriaList* aFilters,
                                                     std::int32_t& aTotalRecords, TResultCode& aResultCode) {
  // Paging, order and filters go to GetFilteredListDA with the admin module and the Users dataset,
  // passing aTotalRecords and aResultCode on for it to fill.
  return GetFilteredListDA(Context(), aAuthenticationCode, modules::kAdmin, "Users", {}, {},
                           {aPageNumber, aPageSize, aOrderBy, aFilters}, aTotalRecords, aResultCode);
}

std::unique_ptr<rpc::Binary> UserListsArea::GetUserGroupsDA(const std::string& aAuthenticationCode,
                                                            std::int32_t aUserId, TResultCode& aResultCode) {
  ServiceContext& context = Context();
  context.last_result = CheckAccess(context, aAuthenticationCode, modules::kAdmin);
  aResultCode = context.last_result;
  // A refused caller sees every group as one he is not in.
  const std::int32_t user = context.LastResultOK() ? aUserId : -1;
  // The dataset opens whatever the access result; with -1 as UserId the caller learns nothing of a
  // real user.
  return SingleDataset(context.Environment().Schema().OpenDataset(context.Db(), "UserGroups", {{"UserId", user}}));
}

std::unique_ptr<rpc::Binary> UserListsArea::GetUsersInGroups(const std::string& aAuthenticationCode,
                                                             const std::string& aGroupsIds, TShareType aShareType,
                                                             TResultCode& aResultCode) {
  ServiceContext& context = Context();
  context.last_result = CheckAccess(context, aAuthenticationCode, modules::kAnySession);
  aResultCode = context.last_result;
  // The ids parsed from the text are bound as one array under :aIds, the name both own statements
  // use.
  const std::string ids = IdArray(ParseIdList(aGroupsIds));
  const data::DatasetDef& def = context.Environment().Schema().GetDataset("UsersInGroups");
  // The chosen statement becomes a subquery so one WHERE can follow any of them: 1 = 1 keeps every
  // row, while 1 = 2 gives a refused caller the same columns with no rows.
  const std::string statement = "SELECT * FROM ( " + UsersInGroupsStatement(context, aShareType) + " ) Z WHERE " +
                                (context.LastResultOK() ? "1 = 1" : "1 = 2");
  // Name and fields come from the UsersInGroups dataset, not from the statement, so all three
  // share types answer the same shape.
  return SingleDataset(data::OpenQuery(context.Db(), statement, {{"aIds", ids}}, def.name, def.fields));
}

std::unique_ptr<rpc::Binary> UserListsArea::UpdateUsers(const std::string& aAuthenticationCode,
                                                        const rpc::Binary* aDelta, TResultCode& aResultCode) {
  // The deltas for bizUsers are checked against the admin module and processed by
  // UpdateNamedDeltas.
  return UpdateNamedDeltas(Context(), aAuthenticationCode, aDelta, modules::kAdmin, {"bizUsers"}, aResultCode);
}

// The record, the rights and the groups are one save: a change of the record refused leaves the
// rights and groups as they are, and the answer carries the refused change with its message.
std::unique_ptr<rpc::Binary> UserListsArea::UpdateUserEx(const std::string& aAuthenticationCode, std::int32_t aUserId,
                                                         const rpc::Binary* aDelta,
                                                         const contract::TUserAccess* aUserAccess,
                                                         const std::string& AGroupIds, TResultCode& aResultCode) {
  ServiceContext& context = Context();
  context.last_result = CheckAccess(context, aAuthenticationCode, modules::kAdmin);
  aResultCode = context.last_result;
  // A refused caller gets an empty delta list, and nothing is read or written.
  if (!context.LastResultOK()) return DeltasToBinary({});
  const std::vector<std::int32_t> groups = ParseIdList(AGroupIds);
  // The whole stream is read because besides the deltas it carries the UserModuleCodes and
  // UserGroups datasets that tell what the window read.
  const data::DataStream stream = ReadStream(context, aDelta, StreamEntries::kAll);
  // Opened before the deltas run, so the record's changes and the rights and groups share one
  // commit.
  data::Transaction transaction(context.Db());
  const std::vector<data::Delta> processed = ProcessNamedDeltas(context, stream, {"bizUsers"});
  // A delta counts as refused when any of its changes failed; a delta with no changes never does.
  const auto refused = [](const data::Delta& delta) {
    return std::any_of(delta.changes.begin(), delta.changes.end(),
                       [](const data::Change& change) { return change.status == data::ChangeStatus::kFailed; });
  };
  // Processing may set a failing last_result, so it is asked again here. If ChangeUserAccess or
  // ChangeUserGroups raise that the lists changed meanwhile, Commit is not reached.
  if (context.LastResultOK() && std::none_of(processed.begin(), processed.end(), refused)) {
    // What the window read comes from the stream; what it shows comes from aUserAccess, where null
    // means no rights.
    ChangeUserAccess(context.Db(), aUserId, ReadModuleCodes(stream), ModuleCodes(aUserAccess));
    ChangeUserGroups(context.Db(), aUserId, ReadMemberships(stream), groups);
    transaction.Commit();
  }
  // Taken again since processing may have changed the result after the access check.
  aResultCode = context.last_result;
  // The processed deltas go back whether or not the save was committed, so refused changes reach
  // the client with their status.
  return DeltasToBinary(processed);
}

}  // namespace vex::service
