// Users, groups, profiles and shares as administrators and users manage them.
#include <gtest/gtest.h>

#include <functional>
#include <latch>
#include <thread>

#include "platform/rpc/errors.h"
#include "server/service/core/service_settings.h"
#include "server/service/tests/support/service_conversation.h"
#include "server/service/tests/support/streams.h"
#include "server/service/tests/support/test_cluster.h"
#include "vex/lib/text.h"
#include "vex/data/stream.h"

namespace vex::service::testing {
namespace {

using contract::TAccessLevel;
using contract::TModuleCode;
using contract::TResultCode;
using contract::TShareType;

// The Id of each row in row order. The column is found by name, so the dataset's field order does
// not matter.
std::vector<std::int32_t> Ids(const data::Dataset& dataset) {
  const std::size_t id = data::FieldIndex(dataset.fields, "Id", dataset.name);
  std::vector<std::int32_t> ids;
  for (const data::Row& row : dataset.rows) ids.push_back(row[id].AsInt32());
  return ids;
}

// The module codes as plain ints in the order the access lists them, so they compare against
// literal lists.
std::vector<int> Codes(const contract::TUserAccess& access) {
  std::vector<int> codes;
  for (std::int32_t i = 0; i < access.Count(); ++i) codes.push_back(int(access.GetItem(i)));
  return codes;
}

// An administrator's user window: the user's record, rights and groups as it read them, and its
// save of them in one UpdateUserEx as the client makes it.
struct UserWindow {
  UserWindow(contract::IVexService& service, std::string token, std::int32_t id)
      : service(service), token(std::move(token)), id(id) {
    TResultCode code{};
    // The Users record is kept as read, so Save sends its update against these old values.
    record = *Decoded(service.GetUser(this->token, id, code)).FindDataset("Users");
    std::unique_ptr<contract::TUserAccess> access;
    EXPECT_EQ(service.GetUserAccess(this->token, id, access), TResultCode::VEX_RESULT_OK);
    // The rights are kept as the dataset a client sends back. From it the server can tell this
    // window's own changes from another administrator's, as the stale-window tests check.
    rights = ModuleCodesRead(*access);
    groups = *Decoded(service.GetUserGroupsDA(this->token, id, code)).FindDataset("UserGroups");
  }

  // The failure messages of the answer to a save changing these fields, the window then showing
  // these rights and groups.
  std::vector<std::string> Save(const FieldValues& changes, std::initializer_list<TModuleCode> shown,
                                const std::string& group_ids) {
    // The rights the window shows at save time. The server compares them with `rights` as read.
    contract::TUserAccess access;
    for (const TModuleCode module : shown) access.AddItem(module);
    TResultCode code{};
    // One update of the first record row, with the rights and groups exactly as read, in the
    // stream the client sends.
    const auto sent = Encoded({UpdateOfFirstRow(record, changes)}, {rights, groups});
    const data::DataStream answer = Decoded(service.UpdateUserEx(token, id, sent.get(), &access, group_ids, code));
    // The call must succeed as a whole. Refused changes come back only as messages, so an empty
    // list means every change passed.
    EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
    return FailureMessages(answer);
  }

  contract::IVexService& service;
  std::string token;
  std::int32_t id;
  data::Dataset record, rights, groups;
};

// The empty message list that a fully accepted save answers.
const std::vector<std::string> kNone;

class Users : public ::testing::Test {
 protected:
  // `column` may be an expression over several columns, as some tests pass. coalesce turns a NULL
  // into "", so a NULL compares as an empty text.
  std::string Column(const std::string& column, std::int32_t user) {
    return Sql("SELECT coalesce(" + column + "::text, '') FROM qmUsers WHERE Id = " + std::to_string(user));
  }
  // The user's module codes in ascending order, joined by commas; help desk and calendar give
  // "4,5". With no rows, string_agg yields NULL, which QueryValue answers as "".
  std::string Rights(std::int32_t user) {
    return Sql("SELECT string_agg(ModuleCode::text, ',' ORDER BY ModuleCode) FROM qmModuleUsers WHERE UserId = " +
               std::to_string(user));
  }
  std::string Sql(const std::string& statement) { return QueryValue(served_.Catalog(), statement); }
  std::unique_ptr<rpc::Binary> UsersInGroups(const std::string& ids, TShareType type, TResultCode& code) {
    return service_.GetUsersInGroups(served_.AdminToken(), ids, type, code);
  }

  ServedService served_;
  // Declared after served_ and so initialised after it, which the reference needs.
  contract::IVexService& service_ = served_.Service();
};

TEST_F(Users, ADuplicateUserNameIsRefusedWithoutRegardToCase) {
  served_.AddUser("Clerk", {TModuleCode::modHelpDesk});
  contract::TUser again;
  again.UserName = "CLERK";
  bool send = false;
  std::int32_t id = 0;
  try {
    service_.CreateUser(served_.AdminToken(), &again, send, id);
    FAIL() << "a second Clerk was created";
  } catch (const rpc::ServerException& e) {
    // Both "Clerk" and "CLERK" are used so that the refusal can only come from a case-insensitive
    // comparison.
    EXPECT_NE(std::string(e.what()).find("The user name \"CLERK\" is already taken"), std::string::npos) << e.what();
  }
  // Two configuration rows, the administrator's and the first Clerk's, so the refused create left
  // none behind.
  EXPECT_EQ(Sql("SELECT count(*) FROM qmUserConfigs"), "2");
}

TEST_F(Users, AMailedPasswordCannotBeSentSoNothingIsCreated) {
  contract::TUser user;
  user.UserName = "Mailed";
  bool send = true;
  std::int32_t id = 0;
  // `send` is in and out: asked to mail the password, the call fails and clears the flag.
  EXPECT_EQ(service_.CreateUser(served_.AdminToken(), &user, send, id), TResultCode::VEX_RESULT_PASSWORD_FAILURE);
  EXPECT_FALSE(send);
  // Only the administrator's configuration row, so the failed mailing created no user.
  EXPECT_EQ(Sql("SELECT count(*) FROM qmUserConfigs"), "1");
}

TEST_F(Users, RightsAreReplacedAsAWholeAndKeptRowsStay) {
  const auto clerk = served_.AddUser("Clerk", {TModuleCode::modHelpDesk, TModuleCode::modCalendar});
  std::unique_ptr<contract::TUserAccess> access;
  ASSERT_EQ(service_.GetUserAccess(served_.AdminToken(), clerk->Id, access), TResultCode::VEX_RESULT_OK);
  // Both codes granted at creation read back in ascending order.
  EXPECT_EQ(Codes(*access), (std::vector<int>{4, 5}));
  // The row ids before writing the same rights back. They must match afterwards, so unchanged
  // rights keep their rows and are not deleted and inserted again.
  const std::string rows_before = Sql("SELECT string_agg(Id::text, ',' ORDER BY Id) FROM qmModuleUsers WHERE UserId = " + std::to_string(clerk->Id));
  EXPECT_EQ(service_.SetUserAccess(served_.AdminToken(), clerk->Id, access.get()), TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(Sql("SELECT string_agg(Id::text, ',' ORDER BY Id) FROM qmModuleUsers WHERE UserId = " + std::to_string(clerk->Id)), rows_before);
  const contract::TUserAccess none;
  // An empty access clears every right.
  EXPECT_EQ(service_.SetUserAccess(served_.AdminToken(), clerk->Id, &none), TResultCode::VEX_RESULT_OK);
  ASSERT_EQ(service_.GetUserAccess(served_.AdminToken(), clerk->Id, access), TResultCode::VEX_RESULT_OK);
  EXPECT_TRUE(Codes(*access).empty());
}

TEST_F(Users, GroupMembershipsAndTheUsersOfGroups) {
  // The groups are created in this order, so the test relies on Alpha, Beta and Gamma getting the
  // ids 1, 2 and 3.
  for (const char* name : {"Alpha", "Beta", "Gamma"}) service_.CreateGroup(served_.AdminToken(), name);
  const auto clerk = served_.AddUser("Clerk", {TModuleCode::modHelpDesk});
  // The id list may carry spaces after its commas.
  ASSERT_EQ(service_.SetUserGroups(served_.AdminToken(), clerk->Id, "1, 3"), TResultCode::VEX_RESULT_OK);
  TResultCode code{};
  const data::DataStream groups = Decoded(service_.GetUserGroupsDA(served_.AdminToken(), clerk->Id, code));
  const data::Dataset& user_groups = *groups.FindDataset("UserGroups");
  std::vector<std::int32_t> member;
  // The third field of each group row, read as that group's membership flag.
  for (const data::Row& row : user_groups.rows) member.push_back(row[2].AsInt32());
  // Alpha, Beta, Gamma by name: the clerk is in groups 1 and 3 but not in 2.
  EXPECT_EQ(member, (std::vector<std::int32_t>{1, 0, 1}));  // by GroupName

  // Private members of group 3 are the clerk alone.
  EXPECT_EQ(Ids(*Decoded(UsersInGroups("3", TShareType::tstPrivate, code)).FindDataset("UsersInGroups")),
            std::vector<std::int32_t>{clerk->Id});
  EXPECT_TRUE(Decoded(UsersInGroups("", TShareType::tstPrivate, code)).FindDataset("UsersInGroups")->rows.empty());
  // An empty id list with the public type lists both users, the administrator and the clerk.
  EXPECT_EQ(Decoded(UsersInGroups("", TShareType::tstPublic, code)).FindDataset("UsersInGroups")->rows.size(), 2u);
  // A group list that is not made of ids alone is refused with an exception.
  EXPECT_THROW(UsersInGroups("1 OR 1=1", TShareType::tstPrivate, code), rpc::ServerException);

  ASSERT_EQ(service_.SetUserGroups(served_.AdminToken(), clerk->Id, ""), TResultCode::VEX_RESULT_OK);
  // An empty list removes every membership, the clerk's being the only ones.
  EXPECT_EQ(Sql("SELECT count(*) FROM qmGroupUsers"), "0");
}

TEST_F(Users, AResetToAnEmptyInitialPasswordIsRefused) {
  const auto clerk = served_.AddUser("Clerk", {TModuleCode::modHelpDesk});
  // With the initial-password setting emptied, a reset would set no password, so it is refused.
  // The log-on that follows shows the clerk's password is untouched.
  WriteServedSetting(served_.Host(), kInitialPassword, "");
  EXPECT_EQ(service_.ResetPassword(served_.AdminToken(), clerk->Id), TResultCode::VEX_RESULT_PASSWORD_FAILURE);
  served_.LogOn("Clerk", kInitialPasswordForTests);
}

TEST_F(Users, AResetPasswordIsTheInitialOne) {
  const auto clerk = served_.AddUser("Clerk", {TModuleCode::modHelpDesk});
  // The clerk first leaves the initial password, so the later log-on proves the reset restored it.
  ASSERT_EQ(service_.UpdateProfilePassword(clerk->AuthenticationCode, kInitialPasswordForTests, "mine"), TResultCode::VEX_RESULT_OK);
  // A user may not reset even his own password.
  EXPECT_EQ(service_.ResetPassword(clerk->AuthenticationCode, clerk->Id), TResultCode::VEX_RESULT_ACCESS_DENIED);
  ASSERT_EQ(service_.ResetPassword(served_.AdminToken(), clerk->Id), TResultCode::VEX_RESULT_OK);
  served_.LogOn("Clerk", kInitialPasswordForTests);
}

// A user who changes his password ends his other sessions (a stolen token among them), not the one
// he changed it in; an administrator's reset ends every session of the user, and no one else's
// (but his own he made the reset in, when he resets his own password).
TEST_F(Users, APasswordChangeEndsTheUsersOtherSessionsAndAResetEndsEveryOne) {
  using contract::TSessionType;
  // 5 (the old password is wrong) while the session lives, 1 once it has ended; changes nothing.
  const auto check = [&](const std::unique_ptr<contract::TUser>& user) {
    return int(service_.UpdateProfilePassword(user->AuthenticationCode, "not his password", "x"));
  };
  const auto clerk = served_.AddUser("Clerk", {TModuleCode::modHelpDesk});
  // Three more sessions of the clerk, besides the one AddUser opened, of three different session
  // types.
  const auto web = served_.LogOn("Clerk", kInitialPasswordForTests, TSessionType::stWeb);
  const auto soap = served_.LogOn("Clerk", kInitialPasswordForTests, TSessionType::stSOAP);
  const auto monitor_gui = served_.LogOn("Clerk", kInitialPasswordForTests, TSessionType::stMonitorGUI);
  const auto other = served_.AddUser("Other", {TModuleCode::modHelpDesk});
  // The change is made in the web session, which must survive it.
  ASSERT_EQ(service_.UpdateProfilePassword(web->AuthenticationCode, kInitialPasswordForTests, "mine"),
            TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(check(web), 5) << "the session that changed it";
  EXPECT_EQ(check(clerk), 1);
  EXPECT_EQ(check(soap), 1);
  EXPECT_EQ(check(monitor_gui), 1);
  EXPECT_EQ(check(other), 5);

  // A fresh session under the new password, so the reset below ends a session opened after the
  // change too.
  const auto again = served_.LogOn("Clerk", "mine");
  ASSERT_EQ(service_.ResetPassword(served_.AdminToken(), clerk->Id), TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(check(web), 1);
  EXPECT_EQ(check(again), 1);
  EXPECT_EQ(check(other), 5);

  const auto admin_web = served_.LogOn(kAdminName, kAdminPassword, TSessionType::stWeb);
  // The administrator resets his own password through his first session. Only the web session he
  // opened later must end.
  ASSERT_EQ(service_.ResetPassword(served_.AdminToken(), served_.Admin().Id), TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(check(admin_web), 1);
  EXPECT_EQ(int(service_.UpdateProfilePassword(served_.AdminToken(), "not his password", "x")), 5)
      << "the administrator's own session he reset it in";
}

TEST_F(Users, UpdateUserExWritesDeltaRightsAndGroupsTogether) {
  service_.CreateGroup(served_.AdminToken(), "Alpha");
  const auto clerk = served_.AddUser("Clerk", {TModuleCode::modHelpDesk});
  UserWindow window(service_, served_.AdminToken(), clerk->Id);
  // FileAs is sent as null, and the check below reads it back as "Carl", taken from the first
  // name.
  EXPECT_EQ(
      window.Save({{"FirstName", data::Value("Carl")}, {"FileAs", data::Value()}}, {TModuleCode::modInventory}, "1"),
      kNone);
  const std::string id = std::to_string(clerk->Id);
  EXPECT_EQ(Sql("SELECT FirstName || '/' || FileAs FROM qmContacts WHERE Id = " + id), "Carl/Carl");
  // Only the inventory code is left: the help desk, missing from the shown rights, was removed.
  EXPECT_EQ(Rights(clerk->Id), "6");
  // Group 1 is Alpha, the only group created.
  EXPECT_EQ(Sql("SELECT count(*) FROM qmGroupUsers WHERE GroupId = 1 AND UserId = " + id), "1");
}

// A right another administrator took away stays away, and the technician's open session refused,
// when an older window is saved: the rights and groups change by what that window changed alone.
TEST_F(Users, AnOlderUserWindowGivesBackNoRightOrGroupAnotherAdministratorRemoved) {
  for (const char* name : {"Alpha", "Beta"}) service_.CreateGroup(served_.AdminToken(), name);
  const auto tech = served_.AddUser("Tech", {TModuleCode::modHelpDesk, TModuleCode::modCalendar});
  ASSERT_EQ(service_.SetUserGroups(served_.AdminToken(), tech->Id, "1"), TResultCode::VEX_RESULT_OK);
  // Reads the help desk and calendar rights and the Alpha membership before another administrator
  // changes them.
  UserWindow older(service_, served_.AdminToken(), tech->Id);
  TResultCode code{};
  // The technician's already-open session reading help calls shows whether its rights changed at
  // once, without a new log-on.
  const auto reads_help_calls = [&] {
    service_.GetOpenHelpcallSummary(tech->AuthenticationCode, code);
    return code;
  };
  ASSERT_EQ(reads_help_calls(), TResultCode::VEX_RESULT_OK);

  contract::TUserAccess calendar;
  calendar.AddItem(TModuleCode::modCalendar);
  ASSERT_EQ(service_.SetUserAccess(served_.AdminToken(), tech->Id, &calendar), TResultCode::VEX_RESULT_OK);
  ASSERT_EQ(service_.SetUserGroups(served_.AdminToken(), tech->Id, ""), TResultCode::VEX_RESULT_OK);
  // The open session lost the help desk as soon as it was taken away.
  ASSERT_EQ(reads_help_calls(), TResultCode::VEX_RESULT_ACCESS_DENIED);

  // The older window still shows the help desk and Alpha; its user adds the inventory and Beta.
  EXPECT_EQ(older.Save({{"Notes", data::Value("Moved upstairs")}},
                       {TModuleCode::modCalendar, TModuleCode::modHelpDesk, TModuleCode::modInventory}, "1,2"),
            kNone);
  EXPECT_EQ(Column("Notes", tech->Id), "Moved upstairs");
  // The calendar stays and the inventory the window added comes in. The help desk the window still
  // showed is not given back, because the window did not change it.
  EXPECT_EQ(Rights(tech->Id), "4,6");
  EXPECT_EQ(Sql("SELECT string_agg(GroupId::text, ',') FROM qmGroupUsers WHERE UserId = " + std::to_string(tech->Id)),
            "2");
  EXPECT_EQ(reads_help_calls(), TResultCode::VEX_RESULT_ACCESS_DENIED);
}

// A caller that does not send what it read of the rights cannot tell its own change from another
// administrator's: only the rights as stored pass.
TEST_F(Users, ASaveThatDoesNotSayWhatItReadOfTheRightsMayNotChangeThem) {
  const auto tech = served_.AddUser("Tech", {TModuleCode::modHelpDesk, TModuleCode::modCalendar});
  contract::TUserAccess calendar, both;
  calendar.AddItem(TModuleCode::modCalendar);
  both.AddItem(TModuleCode::modHelpDesk);
  both.AddItem(TModuleCode::modCalendar);
  ASSERT_EQ(service_.SetUserAccess(served_.AdminToken(), tech->Id, &calendar), TResultCode::VEX_RESULT_OK);
  TResultCode code{};
  try {
    // No rights read are sent, so the server cannot see what the caller read. Shown rights that
    // differ from the stored ones are refused by exception.
    service_.UpdateUserEx(served_.AdminToken(), tech->Id, nullptr, &both, "", code);
    FAIL() << "the help desk came back";
  } catch (const rpc::ServerException& e) {
    EXPECT_EQ(e.ServerMessage(),
              "This user's rights were changed by another user since you opened them: reopen the "
              "user and enter your changes again");
  }
  // Still the calendar alone after the refused save.
  EXPECT_EQ(Rights(tech->Id), "4");
  // Rights equal to the stored ones pass even with nothing read.
  service_.UpdateUserEx(served_.AdminToken(), tech->Id, nullptr, &calendar, "", code);
  EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
}

// A user is his contact row and his configuration row: a field another window changed since is
// refused in either, and nothing of that save is written, its rights neither.
TEST_F(Users, AStaleUserWindowIsToldAFieldAnotherChangedAndWritesNothing) {
  const auto tech = served_.AddUser("Tech", {TModuleCode::modHelpDesk});
  // Both windows read the same state before either saves.
  UserWindow first(service_, served_.AdminToken(), tech->Id);
  UserWindow second(service_, served_.AdminToken(), tech->Id);
  EXPECT_EQ(
      first.Save({{"WorkPhone", data::Value("111")}, {"SMS", data::Value("sms-1")}}, {TModuleCode::modHelpDesk}, ""),
      kNone);
  const std::vector<std::string> changed = {
      "This user was changed by another user since you opened it: reopen it and enter your changes again"};
  // WorkPhone was changed by the first window since the second read it. The whole save is refused,
  // its Notes and its added inventory included.
  EXPECT_EQ(second.Save({{"WorkPhone", data::Value("222")}, {"Notes", data::Value("late")}},
                        {TModuleCode::modHelpDesk, TModuleCode::modInventory}, ""),
            changed);
  // A conflict on SMS alone, the other field the first window changed, is refused the same way.
  EXPECT_EQ(
      second.Save({{"SMS", data::Value("sms-2")}, {"Notes", data::Value("late")}}, {TModuleCode::modHelpDesk}, ""),
      changed);
  // The first window's values, and no Notes from either refused save.
  EXPECT_EQ(Column("WorkPhone || '|' || SMS || '|' || coalesce(Notes, '')", tech->Id), "111|sms-1|");
  // Still the help desk alone, so the inventory of the refused save was never written.
  EXPECT_EQ(Rights(tech->Id), "5");

  // A field no one else changed passes, although the rest of this window's record is older than
  // what is stored.
  EXPECT_EQ(second.Save({{"Notes", data::Value("kept")}}, {TModuleCode::modHelpDesk}, ""), kNone);
  EXPECT_EQ(Column("WorkPhone || '|' || SMS || '|' || Notes", tech->Id), "111|sms-1|kept");
}

// The technician's profile and the administrators' user window write the same contact row.
TEST_F(Users, TheTechniciansProfileEditStandsAgainstAnOlderUserWindow) {
  const auto tech = served_.AddUser("Tech", {TModuleCode::modHelpDesk});
  UserWindow older(service_, served_.AdminToken(), tech->Id);
  TResultCode code{};
  // The technician reads his own profile through his own session.
  const data::Dataset profile = *Decoded(service_.GetProfileEx(tech->AuthenticationCode, code)).FindDataset("Profile");
  const auto edit = Encoded({UpdateOfFirstRow(profile, {{"WorkPhone", data::Value("555-0199")}})});
  EXPECT_EQ(FailureMessages(Decoded(service_.UpdateProfileEx(tech->AuthenticationCode, edit.get(), code))), kNone);

  // The older window changes only Notes, so the technician's WorkPhone written since stays.
  EXPECT_EQ(older.Save({{"Notes", data::Value("Desk by the window")}}, {TModuleCode::modHelpDesk}, ""), kNone);
  EXPECT_EQ(Column("WorkPhone || '|' || Notes", tech->Id), "555-0199|Desk by the window");
}

// Through the users delta or the user window alike.
TEST_F(Users, ASaveOfAUserWhoIsGoneIsRefused) {
  const auto tech = served_.AddUser("Tech", {TModuleCode::modHelpDesk});
  UserWindow older(service_, served_.AdminToken(), tech->Id);
  // The user is deleted after the window read him.
  ASSERT_EQ(service_.EWFDeleteUsers(served_.AdminToken(), std::to_string(tech->Id)), TResultCode::VEX_RESULT_OK);
  const std::vector<std::string> gone = {
      "This user no longer exists: another user merged or removed it since you opened it, and your changes were not "
      "saved"};
  TResultCode code{};
  const auto late = Encoded({UpdateOfFirstRow(older.record, {{"Notes", data::Value("late")}})});
  // The plain users delta is refused with the same message as the window's save.
  EXPECT_EQ(FailureMessages(Decoded(service_.UpdateUsers(served_.AdminToken(), late.get(), code))), gone);
  EXPECT_EQ(older.Save({{"Notes", data::Value("late")}}, {TModuleCode::modHelpDesk}, ""), gone);

  data::Dataset never = older.record;
  // An id that never existed gets the same answer as a deleted user.
  never.rows[0][data::FieldIndex(never.fields, "Id", never.name)] = 99999;
  const auto unknown = Encoded({UpdateOfFirstRow(never, {{"Notes", data::Value("late")}})});
  EXPECT_EQ(FailureMessages(Decoded(service_.UpdateUsers(served_.AdminToken(), unknown.get(), code))), gone);
  // No refused save wrote its Notes anywhere.
  EXPECT_EQ(Sql("SELECT count(*) FROM qmContacts WHERE Notes = 'late'"), "0");
}

// The system keeps an administrator: the last one can neither lose the right, by any of the calls
// that write rights, nor be deleted, by either delete; a second one lets the first go.
TEST_F(Users, TheLastAdministratorKeepsTheRightAndStays) {
  const std::int32_t admin = served_.Admin().Id;
  const std::string token = served_.AdminToken();
  const auto rights_of = [&](std::int32_t id) {
    return Sql("SELECT string_agg(ModuleCode::text, ',' ORDER BY ModuleCode) FROM qmModuleUsers WHERE UserId = " +
               std::to_string(id));
  };
  const std::string before = rights_of(admin);
  contract::TUserAccess helpdesk;
  helpdesk.AddItem(TModuleCode::modHelpDesk);
  TResultCode code{};
  const UserWindow window(service_, token, admin);
  const auto rights_read = Encoded({}, {window.rights});
  data::Dataset admin_row = window.record;
  data::Delta deletion{admin_row.name, admin_row.fields, {}};
  // One delete change: the old values are the administrator's record as read, the new values a row
  // of nulls.
  deletion.changes.push_back({1, data::ChangeKind::kDelete, data::ChangeStatus::kPending, "", admin_row.rows.at(0),
                              data::Row(admin_row.fields.size())});
  const auto deletion_stream = Encoded({deletion});
  // Each call tries to strip or remove the only administrator. UpdateUsers answers a refusal as a
  // failed change, which its lambda turns into an exception so the loop below treats all four
  // alike.
  const std::vector<std::pair<std::string, std::function<void()>>> refused = {
      {"SetUserAccess", [&] { service_.SetUserAccess(token, admin, &helpdesk); }},
      {"UpdateUserEx", [&] { service_.UpdateUserEx(token, admin, rights_read.get(), &helpdesk, "", code); }},
      {"EWFDeleteUsers", [&] { service_.EWFDeleteUsers(token, std::to_string(admin)); }},
      {"UpdateUsers",
       [&] {
         const data::DataStream processed = Decoded(service_.UpdateUsers(token, deletion_stream.get(), code));
         const data::Change& change = processed.FindDelta("Users")->changes.at(0);
         if (change.status == data::ChangeStatus::kFailed) throw std::runtime_error(change.message);
       }},
  };
  for (const auto& [call, run] : refused) {
    std::string said;
    try {
      // A call that returns without throwing leaves `said` empty. The check below then fails, so
      // every refusal must come as an exception naming the administrator.
      run();
    } catch (const std::exception& e) {
      said = e.what();
    }
    EXPECT_NE(said.find("administrator"), std::string::npos) << call << " said: " << said;
    EXPECT_EQ(rights_of(admin), before) << call;
    // The administrator's configuration row is still there, so no delete went through.
    EXPECT_EQ(Sql("SELECT count(*) FROM qmUserConfigs WHERE ProfileId = " + std::to_string(admin)), "1") << call;
  }

  const auto second = served_.AddUser("Second", {TModuleCode::modAdmin});
  // With a second administrator present, the first may lose the right.
  EXPECT_EQ(service_.SetUserAccess(token, admin, &helpdesk), TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(rights_of(admin), "5");
  // The second is now the last administrator and may not take the right from himself.
  EXPECT_THROW(service_.SetUserAccess(second->AuthenticationCode, second->Id, &helpdesk), rpc::ServerException);
  // His rights are only the code checked below as the administrator's, 0.
  EXPECT_EQ(rights_of(second->Id), "0");
}

// Two administrators removing each other at the same moment, each in a session of his own, take
// turns: one is refused and one administrator stays, whichever call each makes. Each round's
// survivor meets a new administrator in the next. The contacts belong to a third user, so that
// neither deletion passes items to the other, which would make them wait for each other.
TEST_F(Users, TwoAdministratorsRemovingEachOtherAtOnceLeaveOne) {
  using Removal = std::function<TResultCode(contract::IVexService&, const std::string&, std::int32_t)>;
  const Removal deletes = [](auto& service, const std::string& token, std::int32_t id) {
    return service.EWFDeleteUsers(token, std::to_string(id));
  };
  const Removal takes_the_right = [](auto& service, const std::string& token, std::int32_t id) {
    contract::TUserAccess helpdesk;
    helpdesk.AddItem(TModuleCode::modHelpDesk);
    return service.SetUserAccess(token, id, &helpdesk);
  };
  const std::vector<std::pair<std::string, std::pair<Removal, Removal>>> cases = {
      {"delete against delete", {deletes, deletes}},
      {"delete against removed right", {deletes, takes_the_right}},
      {"removed right against removed right", {takes_the_right, takes_the_right}},
  };
  struct Administrator {
    std::string token;
    std::int32_t id;
  };
  Administrator survivor{served_.AdminToken(), served_.Admin().Id};
  // Every contact is made over to this third user before each round, as the comment above the test
  // gives the reason.
  const std::string keeper = std::to_string(served_.AddUser("Keeper", {TModuleCode::modCalendar})->Id);
  int round = 0;
  for (const auto& [name, removals] : cases) {
    for (int repeat = 0; repeat < 4; ++repeat) {
      // The new administrator's name, which is also what each failure reports. The cases run 4
      // times each, 12 rounds in all.
      const std::string name = "Admin" + std::to_string(++round);
      // The survivor of the last round creates the newcomer, so only administrators still standing
      // create users.
      CreateUser(service_, survivor.token, name, {TModuleCode::modAdmin});
      const auto user = served_.LogOn(name, kInitialPasswordForTests);
      Sql("UPDATE qmContacts SET OwnerId = " + keeper);
      // Session i removes the other administrator, pair[1 - i].
      const Administrator pair[2] = {survivor, {user->AuthenticationCode, user->Id}};
      const Removal* removal[2] = {&removals.first, &removals.second};
      bool done[2] = {false, false};
      // Each thread connects first and then waits here, so the two calls start together.
      std::latch start(2);
      std::vector<std::thread> sessions;
      for (int i = 0; i < 2; ++i) {
        sessions.emplace_back([&, i] {
          // A client of its own per thread, so the two removals come over separate connections.
          ServiceClient client(served_.Host().Url());
          start.arrive_and_wait();
          try {
            // An exception counts the same as a refusal code: not done.
            done[i] = (*removal[i])(*client.proxy, pair[i].token, pair[1 - i].id) == TResultCode::VEX_RESULT_OK;
          } catch (const rpc::ServerException&) {
          }
        });
      }
      for (std::thread& session : sessions) session.join();
      // Exactly one removal passed; both or neither fail the round at once.
      ASSERT_NE(done[0], done[1]) << name << ", round " << round;
      // Exactly one unarchived user keeps module code 0, so an administrator is always left.
      EXPECT_EQ(Sql("SELECT count(*) FROM qmModuleUsers m JOIN qmUsers u ON u.Id = m.UserId"
                    " WHERE m.ModuleCode = 0 AND u.IsArchived = 0"),
                "1")
          << name << ", round " << round;
      // The server still answers normally after the concurrent calls.
      ASSERT_EQ(service_.ServerStatus(), contract::TServerStatus::SERVER_STATUS_OK) << name << ", round " << round;
      // The one whose call passed goes on as the survivor.
      survivor = pair[done[0] ? 0 : 1];
    }
  }
}

TEST_F(Users, AProfileChangeOfAnotherUserIsRefused) {
  const auto clerk = served_.AddUser("Clerk", {TModuleCode::modHelpDesk});
  TResultCode code{};
  const data::DataStream mine = Decoded(service_.GetProfileEx(clerk->AuthenticationCode, code));
  // The profile read through the clerk's session holds his own row only.
  ASSERT_EQ(Ids(*mine.FindDataset("Profile")), std::vector<std::int32_t>{clerk->Id});
  ASSERT_EQ(mine.FindDataset("ProfileOptions")->rows.size(), 1u);

  data::Dataset admin_profile = *Decoded(service_.GetProfileDA(served_.AdminToken(), code)).FindDataset("Profile");
  // The clerk sends an update of the administrator's profile row through his own session.
  const auto delta = Encoded({UpdateOfFirstRow(admin_profile, {{"FileAs", data::Value("Hacked")}})});
  const data::DataStream processed = Decoded(service_.UpdateProfileEx(clerk->AuthenticationCode, delta.get(), code));
  // Refused as a whole, the change marked failed, and the administrator's FileAs unchanged.
  EXPECT_EQ(code, TResultCode::VEX_RESULT_ACCESS_DENIED);
  EXPECT_EQ(processed.FindDelta("Profile")->changes.at(0).status, data::ChangeStatus::kFailed);
  EXPECT_EQ(Sql("SELECT FileAs FROM qmContacts WHERE Id = " + std::to_string(served_.Admin().Id)), kAdminName);
}

TEST_F(Users, SharesFollowTheDatabaseNotTheClientsOldLevels) {
  service_.CreateGroup(served_.AdminToken(), "Alpha");
  const auto clerk = served_.AddUser("Clerk", {TModuleCode::modCalendar});
  service_.SetUserGroups(served_.AdminToken(), clerk->Id, "1");
  // A private project owned by the administrator, inserted directly in the database.
  const std::string project = Sql("INSERT INTO qmProjects (OwnerId, IsPublic, ProjectName) VALUES (" +
                                  std::to_string(served_.Admin().Id) + ", 0, 'Secret') RETURNING Id");
  const std::int32_t project_id = std::stoi(project);
  // Shares the project with group 1, Alpha, of which the clerk is a member. `claimed_before` is
  // the level the client says it read.
  auto share_with = [&](const std::string& token, TAccessLevel now, TAccessLevel claimed_before) {
    contract::TShares shares;
    auto share = std::make_unique<contract::TShare>();
    share->Id = 1;
    share->NewLevel = now;
    share->OldLevel = claimed_before;
    shares.Resize(1);
    shares.SetItem(0, std::move(share));
    return service_.SetProjectShares(token, project_id, &shares);
  };
  auto access = [&](bool read_only) {
    // Answers 0 where the clerk may reach the project and 2 where he may not, as the steps below
    // expect.
    return service_.UserItemAccess(clerk->Id, project_id, contract::TItemType::itProject, read_only);
  };
  // The steps run in order, and each compares its call's code with the number after it.
  Converse(service_, {
      {"the clerk may not read the private project", [&](auto&) { return int(access(true)); }, 2},
      {"the clerk may not share what he does not own", [&](auto&) { return int(share_with(clerk->AuthenticationCode, TAccessLevel::Access_Full, TAccessLevel::Access_None)); }, 2},
      {"share read-only", [&](auto&) { return int(share_with(served_.AdminToken(), TAccessLevel::Access_Read, TAccessLevel::Access_None)); }, 0},
      {"the clerk reads", [&](auto&) { return int(access(true)); }, 0},
      {"but may not write", [&](auto&) { return int(access(false)); }, 2},
      {"a stale client claims no share before", [&](auto&) { return int(share_with(served_.AdminToken(), TAccessLevel::Access_Full, TAccessLevel::Access_None)); }, 0},
      {"the clerk now writes", [&](auto&) { return int(access(false)); }, 0},
  });
  // One group item row: the second share replaced the first and was not added beside it.
  EXPECT_EQ(Sql("SELECT count(*) FROM qmGroupItems"), "1");
}

TEST_F(Users, SearchableFieldsLeaveOutKeysAndGetOperatorsByType) {
  std::unique_ptr<contract::TCriteriaValues> fields;
  ASSERT_EQ(service_.GetSearchableFields(served_.AdminToken(), "qmTasks", fields), TResultCode::VEX_RESULT_OK);
  std::map<std::string, int> operators;
  for (std::int32_t i = 0; i < fields->Count(); ++i) {
    // Each searchable field name mapped to its operator kind.
    operators[fields->GetItem(i)->FieldName] = fields->GetItem(i)->Operator;
  }
  // Neither the Id key nor any foreign key columns are offered.
  EXPECT_EQ(operators.count("assignedtoid") + operators.count("projectid") + operators.count("id"), 0u);
  // A text column gets kind 6, LIKE.
  EXPECT_EQ(operators.at("description"), 6);
  EXPECT_EQ(operators.at("duedate"), 8);
  ASSERT_EQ(service_.GetSearchableFields(served_.AdminToken(), "qmContacts", fields), TResultCode::VEX_RESULT_OK);
  std::vector<std::string> names;
  for (std::int32_t i = 0; i < fields->Count(); ++i) names.push_back(fields->GetItem(i)->FieldName);
  // Exactly these contact fields, in this order.
  EXPECT_EQ(names, (std::vector<std::string>{"FileAs", "Organization", "Email", "Phone1", "Phone2", "Phone3", "FaxNumber"}));
  // A system catalog table is refused.
  EXPECT_THROW(service_.GetSearchableFields(served_.AdminToken(), "pg_authid", fields), rpc::ServerException);
}

// Searching on a password digest, a stored credential or a session number would tell it,
// whatever table or view is named and however it is spelt.
TEST_F(Users, NoTableOffersItsSecretColumnsForSearching) {
  // "qmusers" is a second spelling of the same table, so that a lowercase name is checked as well.
  for (const char* table : {"qmUsers", "qmusers", "qmUserConfigs", "qmNetworks", "qmNetworkMachines", "qmMonitors"}) {
    std::unique_ptr<contract::TCriteriaValues> fields;
    ASSERT_EQ(service_.GetSearchableFields(served_.AdminToken(), table, fields), TResultCode::VEX_RESULT_OK) << table;
    for (std::int32_t i = 0; i < fields->Count(); ++i) {
      // Upper-cased, so the check catches every spelling.
      const std::string name = lib::UpperAscii(fields->GetItem(i)->FieldName);
      EXPECT_TRUE(name != "PASSWORD" && name.find("SESSION") == std::string::npos) << table << "." << name;
    }
  }
}

// The database's own text names tables, columns and values: it goes to the event log, and the
// caller reads the system's.
TEST_F(Users, ADatabaseRefusalReachesTheCallerInTheSystemsOwnWords) {
  try {
    // Group 999999 does not exist, so the membership breaks a foreign key.
    service_.SetUserGroups(served_.AdminToken(), served_.Admin().Id, "999999");
    FAIL() << "a membership of a group that is not there was stored";
  } catch (const rpc::ServerException& e) {
    EXPECT_EQ(e.ServerMessage(),
              "The record was not saved: it refers to a record that is missing, or other records refer to it");
  }
  // The event log holds the database's own text, which the caller was not shown.
  const std::string log = served_.Host().Folder().ReadFile("EventLog.txt");
  EXPECT_NE(log.find("Database error: insert or update on table \"qmgroupusers\" violates foreign key constraint"),
            std::string::npos)
      << log;
}

}  // namespace
}  // namespace vex::service::testing
