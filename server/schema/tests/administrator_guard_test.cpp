// One live administrator remains, whatever statement removes one and however many run at once.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "server/schema/tests/test_database.h"

namespace vex::schema::testing {
namespace {

// Users 1 and 2 are administrators, 3 is not.
constexpr const char* kAdministrators = R"(
INSERT INTO qmContacts (Id, FileAs) OVERRIDING SYSTEM VALUE VALUES (1, 'Ada'), (2, 'Bob'), (3, 'Cid');
INSERT INTO qmUserConfigs (ProfileId, UserName) VALUES (1, 'ada'), (2, 'bob'), (3, 'cid');
INSERT INTO qmModuleUsers (UserId, ModuleCode) VALUES (1, 0), (1, 5), (2, 0), (3, 5);
)";

// The user names of administrators whose user row is not archived, joined by commas in id order.
// In the fixture, ModuleCode 0 marks the administration right, so this gives "ada,bob", and Cid,
// with only module 5, is left out.
constexpr const char* kLiveAdministrators =
    "SELECT string_agg(u.UserName::text, ',' ORDER BY u.Id) FROM qmModuleUsers m JOIN qmUsers u ON u.Id = m.UserId"
    " WHERE m.ModuleCode = 0 AND u.IsArchived = 0";
// The error each refused case expects. In the refused cases both administrators are still listed
// afterwards, so no statement of a refused action remains.
constexpr const char* kRefused = "The last administrator cannot lose the administration right";

class AdministratorGuardTest : public SqlCaseTest {};

// Each case starts from the fixture, runs its action and compares the query with the expected
// text.
TEST_P(AdministratorGuardTest, Case) { Run(kAdministrators); }

// The first four cases would leave no live administrator and are refused. In OneMayGo, archiving
// Ada is allowed because Bob stays. Removing Cid, who is no administrator, drops qmUserConfigs
// from 3 rows to 2.
INSTANTIATE_TEST_SUITE_P(
    Removals, AdministratorGuardTest,
    ::testing::Values(
        SqlCase{.name = "RightsDeleted",
                .action = "DELETE FROM qmModuleUsers WHERE ModuleCode = 0",
                .query = kLiveAdministrators,
                .expected = "ada,bob",
                .error = kRefused},
        SqlCase{.name = "RightsChanged",
                .action = "UPDATE qmModuleUsers SET ModuleCode = 4 WHERE ModuleCode = 0",
                .query = kLiveAdministrators,
                .expected = "ada,bob",
                .error = kRefused},
        SqlCase{.name = "ContactsArchived",
                .action = "UPDATE qmContacts SET IsArchived = 1",
                .query = kLiveAdministrators,
                .expected = "ada,bob",
                .error = kRefused},
        SqlCase{.name = "OneArchivedTheOtherRemoved",
                .action = "UPDATE qmContacts SET IsArchived = 1 WHERE Id = 1;"
                          " DELETE FROM qmModuleUsers WHERE UserId = 2",
                .query = kLiveAdministrators,
                .expected = "ada,bob",
                .error = kRefused},
        SqlCase{.name = "OneMayGo",
                .action = "UPDATE qmContacts SET IsArchived = 1 WHERE Id = 1;"
                          " DELETE FROM qmModuleUsers WHERE UserId = 3",
                .query = kLiveAdministrators,
                .expected = "bob"},
        SqlCase{.name = "OthersComeAndGoFreely",
                .action = "UPDATE qmContacts SET IsArchived = 1 WHERE Id = 3;"
                          " DELETE FROM qmUserConfigs WHERE ProfileId = 3",
                .query = "SELECT count(*) FROM qmUserConfigs",
                .expected = "2"}),
    SqlCaseName);

class AdministratorSessionsTest : public SchemaTest {};

// An administrator's contact archived in one session and the other administrator deleted in
// another: the deletion waits for the archive to commit, then sees it and is refused.
TEST_F(AdministratorSessionsTest, RemovalsAtOnceTakeTurns) {
  // This test is not a case of the table above, so it loads the fixture itself.
  Exec(kAdministrators);
  data::Connection other(On(Query("SELECT current_database()")));
  // With the second session's backend pid, this session can watch in pg_stat_activity whether that
  // session is waiting.
  const std::string other_pid = QueryText(other, "SELECT pg_backend_pid()");
  // The transaction stays open, so the archive of Ada holds its locks while the deletion of Bob
  // runs in the other session.
  Exec("BEGIN; UPDATE qmContacts SET IsArchived = 1 WHERE Id = 1");
  std::string refusal;
  // The deletion blocks until the archive commits, so it runs on its own thread and stores the
  // error text it gets.
  std::thread deletion([&] { refusal = testing::ErrorOf(other, "DELETE FROM qmUserConfigs WHERE ProfileId = 2"); });
  std::string waiting;
  // Polls up to 500 times, 10 ms apart (about five seconds), until the other backend waits on a
  // lock. coalesce turns a NULL wait type, meaning not waiting, into an empty string.
  for (int poll = 0; poll < 500 && waiting != "Lock"; ++poll) {
    waiting = Query("SELECT coalesce(wait_event_type, '') FROM pg_stat_activity WHERE pid = " + other_pid);
    if (waiting != "Lock") std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Committing releases the locks, so the waiting deletion goes on and now sees Ada archived.
  Exec("COMMIT");
  // Joined before the checks, because the thread writes refusal.
  deletion.join();
  EXPECT_EQ(waiting, "Lock") << "the deletion did not wait for the archive";
  EXPECT_EQ(refusal, kRefused);
  // Ada's archive stands and Bob's deletion was undone, so only bob is left.
  EXPECT_EQ(Query(kLiveAdministrators), "bob") << "the archive committed, the deletion did not";
}

}  // namespace
}  // namespace vex::schema::testing
