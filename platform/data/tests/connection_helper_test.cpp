// Creating, connecting and upgrading a database as the first-run set-up and the server status
// drive it, against the real server: each test names catalogs of its own and drops them.
#include <gtest/gtest.h>

#include <map>

#include "database_names.h"
#include "query_ids.h"
#include "test_database.h"
#include "vex/data/connection_helper.h"
#include "vex/data/errors.h"

namespace vex::data {
namespace {

using testing::QueryIds;

// An owner whose connected state each test sets directly; while it is true, InitializeDatabase
// answers kAlreadyConnected and creates nothing.
struct FakeOwner : ConnectionOwner {
  bool connected = false;
  bool IsConnected() override { return connected; }
};

class ConnectionHelperTest : public ::testing::Test {
 protected:
  // Drops every catalog a test named through Login, whether or not it was created. IF EXISTS keeps
  // a catalog that was never made from failing the loop. WITH (FORCE) ends sessions still open on
  // it, such as those pool_ may hold, since members are destroyed only after this body runs.
  ~ConnectionHelperTest() override {
    Connection server(testing::ServerSettings("postgres"));
    for (const std::string& catalog : catalogs_) {
      server.ExecuteBatch("DROP DATABASE IF EXISTS " + server.QuoteIdentifier(catalog) + " WITH (FORCE)");
    }
  }

  // The name is recorded for cleanup before it is returned, so a test that fails midway still
  // drops its catalog. The catalog is not created here, and the login carries the server's host
  // and user with an empty password.
  DatabaseLogin Login(const std::string& suffix) {
    const ConnectionSettings server = testing::ServerSettings("");
    catalogs_.push_back(testing::UniqueDatabaseName("vex_helper_" + suffix));
    return {server.host, catalogs_.back(), server.user, ""};
  }

  // Asks the maintenance database over a connection of its own, so the answer depends neither on
  // the helper's pool nor on the catalog existing.
  bool Exists(const std::string& catalog) {
    Connection server(testing::ServerSettings("postgres"));
    return server.Execute("SELECT 1 FROM pg_database WHERE datname = $1", {catalog}).RowCount() == 1;
  }

  // Each call builds a new helper over the shared owner_ and pool_. The script reader counts every
  // lookup in script_reads_ and answers nullopt for an unknown name; the logger appends each entry
  // to log_.
  ConnectionHelper Helper() {
    return ConnectionHelper(owner_, pool_, [this](std::string_view name) -> std::optional<std::string> {
      ++script_reads_;
      auto it = scripts_.find(std::string(name));
      return it == scripts_.end() ? std::nullopt : std::optional(it->second);
    }, [this](const std::string& entry) { log_.push_back(entry); });
  }

  FakeOwner owner_;
  ConnectionPool pool_;
  // The GO lines split this script into two batches; the comment after the first statement lets a
  // test check that the logged script leaves comments out.
  std::map<std::string, std::string> scripts_{
      {"CREATE_MSSQL", "CREATE TABLE qmSettings (Name varchar(50)) -- the settings\nGO\n"
                       "INSERT INTO qmSettings VALUES ('Patch Databases')\nGO"}};
  std::vector<std::string> log_;
  int script_reads_ = 0;
  std::vector<std::string> catalogs_;
};

TEST_F(ConnectionHelperTest, CreatesAMissingDatabaseWithItsScriptAndConnects) {
  const DatabaseLogin login = Login("new");
  PooledConnection connection;
  EXPECT_EQ(Helper().InitializeDatabase(connection, login), InitializeResult::kConnected);
  ASSERT_TRUE(connection);
  // The one INSERT batch ran, so the table holds exactly one row.
  EXPECT_EQ(QueryIds(*connection, "SELECT count(*) FROM qmSettings"), std::vector<int>{1});
  ASSERT_EQ(log_.size(), 1u);  // the script itself, without its comment
  EXPECT_EQ(log_[0].find("the settings"), std::string::npos);
}

TEST_F(ConnectionHelperTest, AnExistingDatabaseIsNotScriptedAgain) {
  const DatabaseLogin login = Login("existing");
  PooledConnection connection;
  ASSERT_EQ(Helper().InitializeDatabase(connection, login), InitializeResult::kConnected);
  connection.Release();
  // The counter is reset after the first creation, so CreateDatabase on an existing catalog is
  // shown to answer true without reading any script.
  script_reads_ = 0;
  EXPECT_TRUE(Helper().CreateDatabase(login));
  EXPECT_EQ(script_reads_, 0);
}

TEST_F(ConnectionHelperTest, AnOwnerAlreadyConnectedIsLeftAlone) {
  owner_.connected = true;
  const DatabaseLogin login = Login("untouched");
  PooledConnection connection;
  EXPECT_EQ(Helper().InitializeDatabase(connection, login), InitializeResult::kAlreadyConnected);
  EXPECT_FALSE(connection);
  // Not even the catalog is created while the owner reports a connection.
  EXPECT_FALSE(Exists(login.catalog));
}

TEST_F(ConnectionHelperTest, AFailedCreateScriptIsReportedAndTheDatabaseGoesAgain) {
  // The second batch fails on the table a that already exists, so b is never made. The error is
  // logged after the script, giving the server's message and the failing batch, and the new
  // catalog is dropped again.
  scripts_["CREATE_MSSQL"] = "CREATE TABLE a (x int)\nGO\nCREATE TABLE a (x int)\nGO\nCREATE TABLE b (x int)";
  const DatabaseLogin login = Login("failing");
  PooledConnection connection;
  EXPECT_EQ(Helper().InitializeDatabase(connection, login), InitializeResult::kCreateFailed);
  ASSERT_EQ(log_.size(), 2u);
  EXPECT_EQ(log_[1], "Error running SQL during CREATE_MSSQL script: relation \"a\" already exists \n"
                     "CREATE TABLE a (x int)\n");
  EXPECT_FALSE(Exists(login.catalog));
}

TEST_F(ConnectionHelperTest, AMissingScriptIsAnErrorAndLeavesNoDatabase) {
  // With no scripts, CreateDatabase throws rather than answering false, and no catalog may remain
  // afterwards.
  scripts_.clear();
  const DatabaseLogin login = Login("noscript");
  try {
    Helper().CreateDatabase(login);
    FAIL() << "no error";
  } catch (const DataError& e) {
    EXPECT_STREQ(e.what(), "Could not find sql script resource CREATE_MSSQL");
  }
  EXPECT_FALSE(Exists(login.catalog));
}

TEST_F(ConnectionHelperTest, PatchRunsEveryBatchAndReportsTheFailedOne) {
  const DatabaseLogin login = Login("patch");
  PooledConnection connection;
  ASSERT_EQ(Helper().InitializeDatabase(connection, login), InitializeResult::kConnected);
  // The middle batch fails, yet PatchDatabase still runs the batches on either side: one row from
  // creation plus a and b gives three, and the answer is false.
  scripts_["PATCH_MSSQL"] = "INSERT INTO qmSettings VALUES ('a')\nGO\nINSERT INTO nowhere VALUES (1)\nGO\n"
                            "INSERT INTO qmSettings VALUES ('b')";
  EXPECT_FALSE(Helper().PatchDatabase(login));
  EXPECT_EQ(QueryIds(*connection, "SELECT count(*) FROM qmSettings"), std::vector<int>{3});
  // A user id of only whitespace counts as missing, as in the TryConnect cases, so the patch
  // answers false without throwing.
  EXPECT_FALSE(Helper().PatchDatabase({login.server, login.catalog, " ", ""}));
}

TEST_F(ConnectionHelperTest, ACatalogNameIsQuotedNotSpliced) {
  DatabaseLogin login = Login("x");
  // The name holds quotes, a semicolon and a comment marker. It is written into catalogs_.back()
  // too, so the destructor drops this catalog. The catalog then existing under that exact name,
  // with postgres surviving, shows the name went quoted.
  catalogs_.back() = login.catalog = "Vex \"odd\"; DROP DATABASE postgres; --";
  PooledConnection connection;
  EXPECT_EQ(Helper().InitializeDatabase(connection, login), InitializeResult::kConnected);
  EXPECT_TRUE(Exists(login.catalog));
  EXPECT_TRUE(Exists("postgres"));
}

struct MissingValueCase {
  std::string name;
  DatabaseLogin login;
  std::string entry;
  // Names each instance after its case in gtest output.
  friend void PrintTo(const MissingValueCase& c, std::ostream* os) { *os << c.name; }
};

class TryConnectTest : public ConnectionHelperTest, public ::testing::WithParamInterface<MissingValueCase> {};

TEST_P(TryConnectTest, LogsTheFirstMissingValue) {
  PooledConnection connection;
  // With true, the first missing value is logged once; the same failure with false logs nothing.
  EXPECT_FALSE(Helper().TryConnect(connection, GetParam().login, true));
  EXPECT_EQ(log_, std::vector<std::string>{GetParam().entry});
  log_.clear();
  EXPECT_FALSE(Helper().TryConnect(connection, GetParam().login, false));
  EXPECT_TRUE(log_.empty());
}

// NoServer leaves every field blank yet logs only the server message, so the values are checked in
// order (server, catalog, user) and the check stops at the first one missing.
INSTANTIATE_TEST_SUITE_P(
    Logins, TryConnectTest,
    ::testing::Values(
        MissingValueCase{"NoServer", {" ", "", "", ""}, "Error initializing database: No Server Specified"},
        MissingValueCase{"NoCatalog", {"localhost", "", "sa", ""}, "Error initializing database: No Catalog Specified"},
        MissingValueCase{"NoUser", {"localhost", "qm", " ", ""}, "Error initializing database: No Username Provided"}),
    [](const auto& info) { return info.param.name; });

TEST_F(ConnectionHelperTest, AFailedConnectIsLoggedWithItsReason) {
  DatabaseLogin login = Login("absent");
  PooledConnection connection;
  EXPECT_FALSE(Helper().TryConnect(connection, login, true));
  ASSERT_EQ(log_.size(), 1u);
  // rfind at 0 checks that the entry starts with the prefix. The catalog was never created, so the
  // server refuses the login, and ConnectUnpooled answers null instead of throwing.
  EXPECT_EQ(log_[0].rfind("Unable to connect to database: ", 0), 0u) << log_[0];
  EXPECT_EQ(ConnectUnpooled(login), nullptr);
}

TEST_F(ConnectionHelperTest, AnUnreachableServersReasonIsLoggedOnOneLine) {
  // No server listens on port 1; libpq's reason then spans lines, and the log keeps one an entry.
  DatabaseLogin login = Login("unreachable");
  // The port after the colon is split off the server text, as SettingsOf shows.
  login.server = "127.0.0.1:1";
  PooledConnection connection;
  EXPECT_FALSE(Helper().TryConnect(connection, login, true));
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find("127.0.0.1"), std::string::npos) << log_[0];
  // The entry must name the host and hold no line break or tab.
  EXPECT_EQ(log_[0].find_first_of("\r\n\t"), std::string::npos) << log_[0];
}

TEST_F(ConnectionHelperTest, WithoutAUserTheMaintenanceDatabaseIsOutOfReach) {
  DatabaseLogin login = Login("nouser");
  login.user_id = "";
  // Without a user id, CreateDatabase cannot log in to the maintenance database, and it throws
  // rather than answering false.
  EXPECT_THROW(Helper().CreateDatabase(login), DataError);
}

TEST(SettingsOf, SplitsAPortOffTheServer) {
  // A trailing port is split off and brackets around an IPv6 address are removed. A bare IPv6
  // address is only trimmed and keeps its colons. Semicolons and equals signs stay inside their
  // own fields.
  EXPECT_EQ(SettingsOf({"db.example:5433", "qm", "u", "p"}), (ConnectionSettings{"db.example", "5433", "qm", "u", "p"}));
  EXPECT_EQ(SettingsOf({"[::1]:5432", "qm", "u", ""}), (ConnectionSettings{"::1", "5432", "qm", "u", ""}));
  EXPECT_EQ(SettingsOf({" ::1 ", "qm", "u", ""}), (ConnectionSettings{"::1", "", "qm", "u", ""}));
  EXPECT_EQ(SettingsOf({"/run/postgresql", "a;b=c", "u", "x;host=evil"}),
            (ConnectionSettings{"/run/postgresql", "", "a;b=c", "u", "x;host=evil"}));
}

TEST(SettingsOf, LocalIsThePostgreSqlServerOfThisMachine) {
  const std::string environment = std::getenv("PGHOST");
  // "(local)", with or without a port after a backslash, becomes PGHOST as the host.
  EXPECT_EQ(SettingsOf({"(local)", "qm", "u", ""}), (ConnectionSettings{environment, "", "qm", "u", ""}));
  EXPECT_EQ(SettingsOf({"(local)\\5433", "qm", "u", ""}), (ConnectionSettings{environment, "5433", "qm", "u", ""}));
  unsetenv("PGHOST");
  EXPECT_EQ(SettingsOf({" (local) ", "qm", "u", ""}), (ConnectionSettings{",127.0.0.1", "", "qm", "u", ""}))
      << "libpq's socket folder, then TCP";
  setenv("PGHOST", environment.c_str(), 1);
  // Only the exact "(local)" token, after trimming, is mapped; "(localhost)" passes through
  // unchanged.
  EXPECT_EQ(SettingsOf({"(localhost)", "qm", "u", ""}).host, "(localhost)");
  const ConnectionSettings server = testing::ServerSettings("");
  EXPECT_NE(ConnectUnpooled({"(local)", "postgres", server.user, ""}), nullptr);
}

TEST(ConnectUnpooled, AnsweresAConnectionOrNull) {
  const ConnectionSettings server = testing::ServerSettings("");
  // An empty user gives null rather than an exception; the server's own user connects.
  EXPECT_EQ(ConnectUnpooled({server.host, "postgres", "", ""}), nullptr);
  const std::unique_ptr<Connection> connection = ConnectUnpooled({server.host, "postgres", server.user, ""});
  ASSERT_NE(connection, nullptr);
  EXPECT_EQ(QueryIds(*connection, "SELECT 1"), std::vector<int>{1});
}

}  // namespace
}  // namespace vex::data
