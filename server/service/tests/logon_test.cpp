// Logon and the session check that every later call makes with its token.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "server/schema/tests/test_database.h"
#include "server/service/core/logon_throttle.h"
#include "server/service/core/password_hash.h"
#include "server/service/core/repeated_lines.h"
#include "server/service/core/service_settings.h"
#include "server/service/tests/support/service_conversation.h"
#include "server/service/tests/support/source_channel.h"
#include "server/service/tests/support/test_cluster.h"
#include "server/support/md5_hex.h"
#include "vex/data/transaction.h"

namespace vex::service::testing {
namespace {

using contract::TModuleCode;
using contract::TSessionType;

// An operation that needs an administrator's session and answers its check.
int AdminCheck(contract::IVexService& s, const std::string& token) {
  std::unique_ptr<contract::TSystemSettings> settings;
  return int(s.GetSystemSettings(token, settings));
}

class Logon : public ::testing::Test {
 protected:
  Logon() = default;
  explicit Logon(std::string catalog) : served_({}, "127.0.0.1", std::move(catalog)) {}

  // A logon's answer to a caller at `source`, an address of the loopback.
  int LogonFrom(const std::string& source, const std::string& name, const std::string& password) {
    SourceClient client(served_.Host().Port(), source);
    return LogonCode(*client.proxy, name, password);
  }

  ServedService served_;
  contract::IVexService& service_ = served_.Service();
};

// The users' table held by a session of the test's own: a logon that looks its name up waits on
// it, one refused before any look-up is answered.
class LookUpsHeld {
 public:
  explicit LookUpsHeld(const std::string& catalog) : catalog_(catalog), holder_(schema::testing::On(catalog)) {
    holding_.emplace(holder_);
    holder_.Execute("LOCK TABLE qmUserConfigs IN ACCESS EXCLUSIVE MODE");
  }

  // The logon's answer; nullopt when it waited on a look-up, which the table is then let go for.
  std::optional<int> Answer(const std::function<int()>& logon) {
    std::atomic<int> code{-1};
    std::thread logging_on([&] { code = logon(); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds{30};
    bool looked_up = false;
    while (code == -1 && !looked_up && std::chrono::steady_clock::now() < deadline) {
      looked_up = QueryValue(catalog_,
                             "SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock' "
                             "AND datname = current_database() AND query LIKE '%qmUsers%'") == "1";
      if (!looked_up) std::this_thread::sleep_for(std::chrono::milliseconds{10});
    }
    if (looked_up && holding_) {
      holding_->Commit();
      holding_.reset();
    }
    logging_on.join();
    if (looked_up) return std::nullopt;
    return code.load();
  }

 private:
  std::string catalog_;
  data::Connection holder_;
  std::optional<data::Transaction> holding_;
};

// `name` spelt with the letters whose place is a bit of `n` in capitals: one account's name
// typed another way for each n below 2 to the power of its length.
std::string Spelling(std::string name, unsigned n) {
  for (std::size_t i = 0; i < name.size(); ++i)
    name[i] = static_cast<char>((n >> i) & 1 ? std::toupper(name[i]) : std::tolower(name[i]));
  return name;
}

TEST_F(Logon, ANewerLogonOfTheSameKindReplacesTheOlderSessionOnly) {
  const auto first = served_.LogOn(kAdminName, kAdminPassword, TSessionType::stWindows);
  const auto web = served_.LogOn(kAdminName, kAdminPassword, TSessionType::stWeb);
  const auto second = served_.LogOn(kAdminName, kAdminPassword, TSessionType::stWindows);
  Converse(service_, {
      {"the replaced windows session", [&](auto& s) { return AdminCheck(s, first->AuthenticationCode); }, 1},
      {"the newer windows session", [&](auto& s) { return AdminCheck(s, second->AuthenticationCode); }, 0},
      {"the web session", [&](auto& s) { return AdminCheck(s, web->AuthenticationCode); }, 0},
  });
}

TEST_F(Logon, AForgedTokenFails) {
  std::string forged = served_.AdminToken();
  forged[0] = forged[0] == '1' ? '0' : '1';  // another session kind under the same digest
  std::string wrong_digest = served_.AdminToken();
  wrong_digest.back() = wrong_digest.back() == 'A' ? 'B' : 'A';
  Converse(service_, {
      {"kind changed", [&](auto& s) { return AdminCheck(s, forged); }, 1},
      {"digest changed", [&](auto& s) { return AdminCheck(s, wrong_digest); }, 1},
      {"empty token", [](auto& s) { return AdminCheck(s, ""); }, 1},
  });
}

TEST_F(Logon, AnArchivedUsersTokenFailsAndHeCannotLogOnAgain) {
  const auto user = served_.AddUser("Clerk", {TModuleCode::modHelpDesk});
  QueryValue(served_.Catalog(), "UPDATE qmContacts SET IsArchived = 1 WHERE Id = " + std::to_string(user->Id));
  std::unique_ptr<contract::TUser> again;
  Converse(service_, {
      {"his token", [&](auto& s) { return int(s.UpdateProfilePassword(user->AuthenticationCode, "", "x")); }, 1},
      {"his logon", [&](auto& s) { return int(s.Logon(TSessionType::stWindows, "Clerk", kInitialPasswordForTests, 0, again)); }, 1},
  });
}

TEST_F(Logon, AMonitorLogonIsRefusedAndChangesNothing) {
  const std::string before = QueryValue(served_.Catalog(), "SELECT concat_ws(',', WebSession, WinSession, SOAPSession, MonitorSession, TimeZoneOffset) FROM qmUserConfigs");
  std::unique_ptr<contract::TUser> user;
  EXPECT_EQ(service_.Logon(TSessionType::stMonitor, kAdminName, kAdminPassword, 99, user),
            contract::TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE);
  EXPECT_EQ(user, nullptr);
  EXPECT_EQ(QueryValue(served_.Catalog(), "SELECT concat_ws(',', WebSession, WinSession, SOAPSession, MonitorSession, TimeZoneOffset) FROM qmUserConfigs"), before);
}

TEST_F(Logon, ALegacyDigestVerifiesOnceAndIsReplacedByASaltedHash) {
  const std::string id = std::to_string(served_.Admin().Id);
  QueryValue(served_.Catalog(), "UPDATE qmUserConfigs SET Password = '" + MD5Hex("old one") + "' WHERE ProfileId = " + id);
  served_.LogOn(kAdminName, "old one");
  const std::string stored = QueryValue(served_.Catalog(), "SELECT Password FROM qmUserConfigs WHERE ProfileId = " + id);
  EXPECT_EQ(stored.rfind("$y$", 0), 0u) << stored;
  served_.LogOn(kAdminName, "old one");
  std::unique_ptr<contract::TUser> user;
  EXPECT_EQ(service_.Logon(TSessionType::stWindows, kAdminName, MD5Hex("old one"), 0, user),
            contract::TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE);
}

TEST_F(Logon, AnswersTheOffsetSentAndTrimsTheNameFields) {
  const std::string id = std::to_string(served_.Admin().Id);
  QueryValue(served_.Catalog(), "UPDATE qmContacts SET FirstName = '  Ann ', Notes = ' kept ' WHERE Id = " + id);
  std::unique_ptr<contract::TUser> user;
  ASSERT_EQ(service_.Logon(TSessionType::stWeb, kAdminName, kAdminPassword, -120, user), contract::TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(user->TimeZoneOffset, -120);
  EXPECT_EQ(user->FirstName, "Ann");
  EXPECT_EQ(user->Notes, " kept ");
  EXPECT_EQ(QueryValue(served_.Catalog(), "SELECT TimeZoneOffset FROM qmUserConfigs WHERE ProfileId = " + id), "-120");
}

TEST_F(Logon, PasswordsAreStoredSaltedOnly) {
  const auto clerk = served_.AddUser("Clerk", {TModuleCode::modHelpDesk});
  EXPECT_EQ(service_.UpdateProfilePassword(clerk->AuthenticationCode, kInitialPasswordForTests, "new pass"), contract::TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(service_.UpdateProfilePassword(clerk->AuthenticationCode, "wrong", "other"),
            contract::TResultCode::VEX_RESULT_PASSWORD_FAILURE);
  EXPECT_EQ(QueryValue(served_.Catalog(), "SELECT count(*) FROM qmUserConfigs WHERE Password NOT LIKE '$y$%'"), "0");
  served_.LogOn("Clerk", "new pass");
}

double MedianMilliseconds(contract::IVexService& s, const std::string& name) {
  std::vector<double> times;
  for (int i = 0; i < 5; ++i) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(LogonCode(s, name, "wrong"), 1);
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// An unknown name's password is checked against a stand-in hash: the time of the answer does
// not tell which names exist (without it the unknown name answered forty times faster).
TEST_F(Logon, AnUnknownNameTakesAsLongAsAWrongPassword) {
  WriteServedSetting(served_.Host(), kLogonFailureLimit, 0);
  LogonCode(service_, "Nobody", "warm up");
  const double known = MedianMilliseconds(service_, kAdminName);
  const double unknown = MedianMilliseconds(service_, "Nobody");
  EXPECT_GT(unknown * 3, known) << "unknown " << unknown << " ms, known " << known << " ms";
}

TEST_F(Logon, RepeatedFailuresRefuseTheNameAndTheAddressEvenWithTheRightPassword) {
  WriteServedSetting(served_.Host(), kLogonFailureLimit, 3);
  served_.AddUser("Clerk", {TModuleCode::modHelpDesk});
  Converse(service_, {
      {"first wrong password", [](auto& s) { return LogonCode(s, kAdminName, "a"); }, 1},
      {"second", [](auto& s) { return LogonCode(s, kAdminName, "b"); }, 1},
      {"third", [](auto& s) { return LogonCode(s, kAdminName, "c"); }, 1},
      {"a name of 100,000 letters", [](auto& s) { return LogonCode(s, std::string(100000, 'x'), "d"); }, 1},
      {"the right password while refused", [](auto& s) { return LogonCode(s, kAdminName, kAdminPassword); }, 1},
      {"another name from the same address", [](auto& s) { return LogonCode(s, "Clerk", kInitialPasswordForTests); }, 1},
  });
  const std::string log = served_.Host().Folder().ReadFile("EventLog.txt");
  // A refused name is written as a message names it, by its first characters; the refusals after
  // it from the same address within the minute are counted, not written.
  EXPECT_NE(log.find("Logon refused for \"" + std::string(40, 'x') +
                     "...\" from 127.0.0.1: 3 failed logons within 10 minutes"),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find("Logon refused for \"Clerk\""), std::string::npos) << log;
  EXPECT_LT(log.size(), 2000u);
  // Lifting the limit shows that the right password was never lost.
  WriteServedSetting(served_.Host(), kLogonFailureLimit, 0);
  EXPECT_EQ(LogonCode(service_, kAdminName, kAdminPassword), 0);
}

// User names match without regard to case beyond ASCII too, as the database matches them: the
// failures under each spelling of one account add up to its limit, and its lock-out holds for all.
TEST_F(Logon, FailuresUnderEverySpellingOfANameCountAsOne) {
  WriteServedSetting(served_.Host(), kLogonFailureLimit, 3);
  served_.AddUser("Jos\u00e9 \u00c5ngstr\u00f6m", {TModuleCode::modHelpDesk});
  const char* spellings[] = {"JOS\u00c9 \u00c5NGSTR\u00d6M", "jos\u00e9 \u00e5ngstr\u00f6m",
                             "Jos\u00c9 \u00e5ngstr\u00d6m"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(LogonFrom("127.0.0." + std::to_string(i + 2), spellings[i], "wrong"), 1) << spellings[i];
  }
  EXPECT_EQ(LogonFrom("127.0.0.9", "Jos\u00e9 \u00c5ngstr\u00f6m", kInitialPasswordForTests), 1);
  const std::string log = served_.Host().Folder().ReadFile("EventLog.txt");
  EXPECT_NE(log.find("locked out by a failed logon from 127.0.0.4"), std::string::npos) << log;
}

// A database made with another collation than the cluster's C.UTF-8, as a database administrator
// may make it: its own lower() decides which names are one account.
struct Collation {
  std::string name;
  std::string locale;  // the clauses of CREATE DATABASE
  // Two accounts the database keeps apart, one name to C.UTF-8.
  std::string first;
  std::string second;
};

void PrintTo(const Collation& collation, std::ostream* out) { *out << collation.name; }

class LogonOnCollation : public Logon, public ::testing::WithParamInterface<Collation> {
 protected:
  LogonOnCollation() : Logon(EmptyDatabase(GetParam().locale)) {}

  // A logon from a network of its own, so that only its name's count can refuse it.
  int LogonAlone(const std::string& name, const std::string& password) {
    return LogonFrom("127." + std::to_string(++network_) + ".0.1", name, password);
  }

 private:
  int network_ = 100;
};

// Each account is locked out by its own failures only. Names that find no account count as the
// database lowers them: "KİLim" apart, the three others as one, and none with the account "kilim",
// which C.UTF-8 makes of all four.
TEST_P(LogonOnCollation, EachAccountIsLockedOutByItsOwnFailuresAndOtherNamesCountAsTheDatabaseLowersThem) {
  WriteServedSetting(served_.Host(), kLogonFailureLimit, 3);
  const Collation& collation = GetParam();
  for (const std::string& name : {collation.first, collation.second, std::string("kilim")})
    served_.AddUser(name, {TModuleCode::modHelpDesk});
  for (int i = 0; i < 3; ++i) EXPECT_EQ(LogonAlone(collation.first, "wrong"), 1);
  EXPECT_EQ(LogonAlone(collation.first, kInitialPasswordForTests), 1) << "not locked out";
  EXPECT_EQ(LogonAlone(collation.second, kInitialPasswordForTests), 0) << "locked out by another's failures";
  for (int i = 0; i < 3; ++i) EXPECT_EQ(LogonAlone(collation.second, "wrong"), 1);
  EXPECT_EQ(LogonAlone(collation.second, kInitialPasswordForTests), 1) << "not locked out";

  for (const char* name : {"K\u0130Lim", "K\u0130L\u0130M", "K\u0130l\u0130m", "k\u0130l\u0130m"})
    EXPECT_EQ(LogonAlone(name, "wrong"), 1) << name;
  EXPECT_EQ(LogonAlone("kilim", kInitialPasswordForTests), 0) << "locked out by names that are no account";
  const std::string log = served_.Host().Folder().ReadFile("EventLog.txt");
  for (const std::string& name : {collation.first, collation.second, std::string("k\u0130l\u0130m")})
    EXPECT_NE(log.find("Logons for \"" + name + "\" locked out by a failed logon"), std::string::npos) << log;
  EXPECT_EQ(log.find("Logons for \"K\u0130l\u0130m\""), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(
    Collations, LogonOnCollation,
    ::testing::Values(Collation{"C", "LC_COLLATE 'C' LC_CTYPE 'C'", "JOS\u00c9", "jos\u00e9"},
                      Collation{"Icu", "LOCALE_PROVIDER icu ICU_LOCALE 'und' LOCALE 'C.UTF-8'", "\u0130pek", "ipek"}),
    [](const ::testing::TestParamInfo<Collation>& info) { return info.param.name; });

// A name that is no text (bytes that are not UTF-8, a NUL) names no user and never reaches the
// database: each is a failed logon, counted as any other, so that a flood of them from one address
// is refused once the limit is reached, the right password too, and leaves a line a minute.
TEST_F(Logon, ANameThatIsNoTextIsAFailedLogonCountedAndThrottled) {
  WriteServedSetting(served_.Host(), kLogonFailureLimit, 3);
  for (const std::string& name : {std::string("\x80"), std::string("Ad\0min", 6), std::string("Admin\xFF")})
    EXPECT_EQ(LogonCode(service_, name, kAdminPassword), 1);
  EXPECT_EQ(LogonCode(service_, kAdminName, kAdminPassword), 1) << "the address was not refused";
  for (int i = 0; i < 300; ++i) ASSERT_EQ(LogonCode(service_, std::string(1 + i % 7, '\x80'), "x"), 1);
  served_.StopServing();
  const std::string log = served_.Host().Folder().ReadFile("EventLog.txt");
  EXPECT_EQ(log.find("Database error"), std::string::npos) << log;
  EXPECT_NE(log.find("Logon refused for \"Admin\" from 127.0.0.1: 3 failed logons within 10 minutes"), std::string::npos)
      << log;
  EXPECT_NE(log.find("300 more logons refused from 127.0.0.1"), std::string::npos) << log;
  EXPECT_LT(log.size(), 1000u) << log;
}

// A refused or locked name of a million continuation bytes is written by its first 40 bytes, each
// one character, shown as "?".
TEST_F(Logon, ARefusedOrLockedNameOfAMillionContinuationBytesIsWrittenShort) {
  WriteServedSetting(served_.Host(), kLogonFailureLimit, 1);
  const std::string name(1'000'000, '\x80');
  EXPECT_EQ(LogonFrom("127.0.0.2", name, "x"), 1);
  EXPECT_EQ(LogonCode(service_, kAdminName, "wrong"), 1);
  EXPECT_EQ(LogonCode(service_, name, "x"), 1);
  const std::string log = served_.Host().Folder().ReadFile("EventLog.txt");
  const std::string shown = "\"" + std::string(40, '?') + "...\"";
  EXPECT_NE(log.find("Logons for " + shown + " locked out by a failed logon from 127.0.0.2"), std::string::npos)
      << log.substr(0, 1000);
  EXPECT_NE(log.find("Logon refused for " + shown + " from 127.0.0.1"), std::string::npos) << log.substr(0, 1000);
  EXPECT_LT(log.size(), 600u);
}

// Moving to a new address now and then does not escape the count: the failures of a network
// block add up, to four times an address's allowance.
TEST_F(Logon, FailuresFromManyAddressesOfOneNetworkBlockRefuseTheBlock) {
  WriteServedSetting(served_.Host(), kLogonFailureLimit, 4);
  // Two failures an address, under names of their own: no address, no name reaches its limit.
  for (int host = 1; host <= 8; ++host)
    for (int attempt = 0; attempt < 2; ++attempt)
      EXPECT_EQ(LogonFrom("127.0.9." + std::to_string(host), "guess" + std::to_string(host * 2 + attempt), "wrong"), 1);
  EXPECT_EQ(LogonFrom("127.0.9.200", kAdminName, kAdminPassword), 1) << "a new address of the block logged on";
  EXPECT_EQ(LogonFrom("127.0.10.1", kAdminName, kAdminPassword), 0) << "another block is refused too";
  const std::string log = served_.Host().Folder().ReadFile("EventLog.txt");
  EXPECT_NE(log.find("Logon refused for \"Admin\" from 127.0.9.200: 16 failed logons from its network within 10 minutes"),
            std::string::npos)
      << log;
}

// An outsider who first fills the count of repeated lines, a refused logon from each of more
// addresses than it holds apart, hides no lock-out he then brings about: the account and the
// address of the failure that locked it are named, once a window however often it is locked.
TEST_F(Logon, ALockOutIsNamedHoweverFullTheRepeatedLinesAreAndOnceAWindow) {
  WriteServedSetting(served_.Host(), kLogonFailureLimit, 2);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(LogonFrom("127.1.0.1", "Filler", "wrong"), 1);
  // The addresses counted apart, then the first line of those counted together: the next is counted.
  const auto counts_kept_until = std::chrono::steady_clock::now() + RepeatedLines::kCountedFor;
  std::string address;
  for (std::size_t i = 0; i < RepeatedLines::kMostAddresses + 2; ++i) {
    address = "127.2." + std::to_string(i / 256) + "." + std::to_string(i % 256);
    ASSERT_EQ(LogonFrom(address, "Filler", "x"), 1);
  }
  for (int i = 0; i < 2; ++i) EXPECT_EQ(LogonFrom("127.3.0.1", kAdminName, "wrong"), 1);
  // Locked again within the window: the limit raised, and reached from another address.
  WriteServedSetting(served_.Host(), kLogonFailureLimit, 4);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(LogonFrom("127.3.0.2", kAdminName, "wrong"), 1);
  EXPECT_EQ(LogonFrom("127.3.0.3", kAdminName, kAdminPassword), 1) << "not locked again";

  const std::string log = served_.Host().Folder().ReadFile("EventLog.txt");
  // Unless a slow machine outlasted the count's minute, which then holds fewer.
  if (std::chrono::steady_clock::now() < counts_kept_until) {
    EXPECT_EQ(log.find("from " + address + ":"), std::string::npos) << "the count was not full";
  }
  const std::string named = "Logons for \"Admin\" locked out by a failed logon";
  EXPECT_NE(log.find(named + " from 127.3.0.1: 2 failed logons within 10 minutes"), std::string::npos) << log;
  EXPECT_EQ(log.find(named), log.rfind(named)) << log;
}

// A name that is no account locks nobody out: the failure that brings it to its limit is counted
// with the refused logons of its address, so that made-up names from many networks add no line
// of their own, while an account's lock-out is still named. Each network here has just had a
// refused logon written, under a name locked from elsewhere.
TEST_F(Logon, AMadeUpNameAtItsLimitIsCountedWhileAnAccountsLockOutIsNamed) {
  WriteServedSetting(served_.Host(), kLogonFailureLimit, 2);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(LogonFrom("127.4.0.1", "Filler", "wrong"), 1);
  const auto counts_kept_until = std::chrono::steady_clock::now() + RepeatedLines::kCountedFor;
  int network = 0;
  for (const char* name : {"ghost-1", "ghost-2", "ghost-3", kAdminName}) {
    const std::string address = "127.4." + std::to_string(++network) + ".1";
    ASSERT_EQ(LogonFrom(address, "Filler", "x"), 1);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(LogonFrom(address, name, "wrong"), 1);
  }
  const bool within_the_minute = std::chrono::steady_clock::now() < counts_kept_until;
  served_.StopServing();
  const std::string log = served_.Host().Folder().ReadFile("EventLog.txt");
  if (within_the_minute) {
    EXPECT_EQ(log.find("ghost-"), std::string::npos) << log;
    EXPECT_NE(log.find("1 more logons refused for their names from 127.4.3.1 in the minute"), std::string::npos) << log;
  }
  EXPECT_NE(
      log.find("Logons for \"Admin\" locked out by a failed logon from 127.4.4.1: 2 failed logons within 10 minutes"),
      std::string::npos)
      << log;
}

// A logon that checked the password while a change replaced it opens no session: the change
// ended the user's sessions, and one opened under the old password would outlive it. The change
// holds the user's row (here a transaction of the test's own) until the logon waits on it.
TEST_F(Logon, ALogonWhosePasswordWasChangedMeanwhileOpensNoSession) {
  const auto clerk = served_.AddUser("Clerk", {TModuleCode::modHelpDesk});
  const std::string id = std::to_string(clerk->Id);
  data::Connection change(schema::testing::On(served_.Catalog()));
  data::Transaction changing(change);
  change.Execute("SELECT 1 FROM qmUserConfigs WHERE ProfileId = " + id + " FOR UPDATE");
  int code = -1;
  std::thread logon([&] {
    ServiceClient client(served_.Host().Url());
    code = LogonCode(*client.proxy, "Clerk", kInitialPasswordForTests);
  });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds{30};
  bool waits = false;
  while (!(waits = QueryValue(served_.Catalog(),
                              "SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock' "
                              "AND query LIKE 'UPDATE qmUserConfigs SET WinSession%'") == "1") &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds{10});
  EXPECT_TRUE(waits) << "the logon never waited on the user's row";
  change.Execute("UPDATE qmUserConfigs SET Password = '" + HashPassword("changed") +
                 "', WinSession = NULL WHERE ProfileId = " + id);
  changing.Commit();
  logon.join();
  EXPECT_EQ(code, 1);
  EXPECT_EQ(QueryValue(served_.Catalog(), "SELECT WinSession IS NULL FROM qmUserConfigs WHERE ProfileId = " + id), "t");
}

TEST_F(Logon, NoAccountOpensWithTheEmptyPassword) {
  WriteServedSetting(served_.Host(), kInitialPassword, "");
  const auto clerk_id = [&] {
    contract::TUser user;
    user.UserName = "Clerk";
    bool send = false;
    std::int32_t id = 0;
    EXPECT_EQ(service_.CreateUser(served_.AdminToken(), &user, send, id), contract::TResultCode::VEX_RESULT_OK);
    return id;
  }();
  EXPECT_EQ(QueryValue(served_.Catalog(), "SELECT Password IS NULL FROM qmUserConfigs WHERE UserName = 'Clerk'"), "t");
  // A database written before may hold the hash of the empty password.
  QueryValue(served_.Catalog(), "UPDATE qmUserConfigs SET Password = '" + HashPassword("") + "' WHERE ProfileId = " +
                                    std::to_string(served_.Admin().Id));
  Converse(service_, {
      {"the new user without a password", [](auto& s) { return LogonCode(s, "Clerk", ""); }, 1},
      {"an old empty password", [](auto& s) { return LogonCode(s, kAdminName, ""); }, 1},
      {"an empty new password", [&](auto& s) { return int(s.UpdateProfilePassword(served_.AdminToken(), "", "")); }, 5},
  });
  // An administrator gives him one.
  WriteServedSetting(served_.Host(), kInitialPassword, "handed over");
  ASSERT_EQ(service_.ResetPassword(served_.AdminToken(), clerk_id), contract::TResultCode::VEX_RESULT_OK);
  served_.LogOn("Clerk", "handed over");
}

// A logon refused for its name's failures has looked its name up in the database: it counts
// against its address, whose look-ups are bounded (four times the failure limit), so that no
// address makes the database look up names without end, however it spells a name locked from
// elsewhere.
TEST_F(Logon, ALogonRefusedForItsNameCountsAgainstItsAddress) {
  constexpr int kLimit = 3;
  WriteServedSetting(served_.Host(), kLogonFailureLimit, kLimit);
  for (int i = 0; i < kLimit; ++i) EXPECT_EQ(LogonFrom("127.5.0.1", kAdminName, "wrong"), 1);
  unsigned spelling = 0;
  for (; spelling < kLimit * LogonThrottle::kLookUpShare; ++spelling)
    EXPECT_EQ(LogonFrom("127.5.0.2", Spelling(kAdminName, spelling), kAdminPassword), 1);
  LookUpsHeld held(served_.Catalog());
  EXPECT_EQ(held.Answer([&] { return LogonFrom("127.5.0.2", Spelling(kAdminName, spelling), kAdminPassword); }), 1)
      << "the address's look-ups were not bounded";
}

// A locked-out user retrying his right password from his office fails nothing: a colleague
// behind the same address logs on while the address has look-ups left.
TEST_F(Logon, ALockedOutUsersRetriesRefuseNoColleagueBehindHisAddress) {
  constexpr int kLimit = 3;
  WriteServedSetting(served_.Host(), kLogonFailureLimit, kLimit);
  served_.AddUser("Clerk", {TModuleCode::modHelpDesk});
  for (int i = 0; i < kLimit; ++i) EXPECT_EQ(LogonFrom("127.8.0.1", kAdminName, "wrong"), 1);
  for (int i = 0; i < kLimit * LogonThrottle::kLookUpShare - 1; ++i)
    EXPECT_EQ(LogonFrom("127.9.0.1", kAdminName, kAdminPassword), 1);
  EXPECT_EQ(LogonFrom("127.9.0.1", "Clerk", kInitialPasswordForTests), 0) << "his retries shut out his colleague";
}

// Moving to a new address does not escape the bound on look-ups of names that keep changing
// either: a block's add up, to four times an address's, and a new address of the block is refused
// before its look-up, saying why.
TEST_F(Logon, LookUpsOfRefusedLogonsFromManyAddressesOfOneBlockRefuseTheBlockSayingWhy) {
  WriteServedSetting(served_.Host(), kLogonFailureLimit, 1);
  served_.AddUser("Clerk", {TModuleCode::modHelpDesk});
  EXPECT_EQ(LogonFrom("127.6.1.1", kAdminName, "wrong"), 1);
  unsigned spelling = 0;
  for (int host = 1; host <= LogonThrottle::kBlockShare; ++host)
    for (int i = 0; i < LogonThrottle::kLookUpShare; ++i)
      EXPECT_EQ(LogonFrom("127.6.0." + std::to_string(host), Spelling(kAdminName, spelling++), kAdminPassword), 1);
  EXPECT_EQ(LogonFrom("127.6.0.200", "Clerk", kInitialPasswordForTests), 1) << "a new address of the block looked up";
  EXPECT_EQ(LogonFrom("127.6.2.1", "Clerk", kInitialPasswordForTests), 0) << "another block is refused too";
  const std::string log = served_.Host().Folder().ReadFile("EventLog.txt");
  EXPECT_NE(log.find("Logon refused for \"Clerk\" from 127.6.0.200: 16 logons refused for locked-out names from its "
                     "network within 10 minutes"),
            std::string::npos)
      << log;
}

// An outsider locks out an account from his network; its owner keeps trying his right password
// from the office's one address, as a person or a program set up with the account does. Each try
// is refused and only the first costs a look-up, so a colleague behind the same address logs on
// after every ten, while the outsider's own address stays refused.
TEST_F(Logon, ALockedOutAccountsRetriesFromTheOfficeCostNoLookUpAndShutOutNoColleague) {
  constexpr int kLimit = 10;  // the default
  WriteServedSetting(served_.Host(), kLogonFailureLimit, kLimit);
  served_.AddUser("locked", {TModuleCode::modHelpDesk});
  served_.AddUser("colleague", {TModuleCode::modHelpDesk});
  const std::string outsider = "127.10.0.1";
  const std::string office = "127.11.0.1";
  for (int i = 0; i < kLimit; ++i) EXPECT_EQ(LogonFrom(outsider, "locked", "wrong"), 1);
  EXPECT_EQ(LogonFrom(office, "locked", kInitialPasswordForTests), 1) << "its one look-up";
  for (int tries = 1; tries < 60;) {
    {
      LookUpsHeld held(served_.Catalog());
      for (; tries % 10 != 0; ++tries)
        ASSERT_EQ(held.Answer([&] { return LogonFrom(office, "locked", kInitialPasswordForTests); }), 1)
            << "try " << tries + 1;
      ++tries;
    }
    EXPECT_EQ(LogonFrom(office, "colleague", kInitialPasswordForTests), 0) << "after " << tries << " tries";
  }
  EXPECT_EQ(LogonFrom(outsider, "colleague", kInitialPasswordForTests), 1) << "the outsider's address";
}

// An address sending new unknown names of 64 KiB has each looked up until its failures reach the
// limit, and then is refused before any look-up; the refusal says why, although the address's line
// of the minute went to a locked-out name.
TEST_F(Logon, NewLongNamesFromOneAddressAreRefusedBeforeTheirLookUpOnceItsFailuresReachTheLimit) {
  constexpr int kLimit = 10;
  WriteServedSetting(served_.Host(), kLogonFailureLimit, kLimit);
  const std::string address = "127.13.0.1";
  for (int i = 0; i < kLimit; ++i) EXPECT_EQ(LogonFrom("127.12.0.1", kAdminName, "wrong"), 1);
  EXPECT_EQ(LogonFrom(address, kAdminName, kAdminPassword), 1);
  const auto name = [](int n) { return "unknown-" + std::to_string(n) + std::string(64 * 1024, 'n'); };
  int n = 0;
  for (; n < kLimit; ++n) EXPECT_EQ(LogonFrom(address, name(n), "x"), 1);
  LookUpsHeld held(served_.Catalog());
  for (; n < 200; ++n) ASSERT_EQ(held.Answer([&] { return LogonFrom(address, name(n), "x"); }), 1) << "name " << n;
  const std::string log = served_.Host().Folder().ReadFile("EventLog.txt");
  EXPECT_NE(log.find("Logon refused for \"" + name(kLimit).substr(0, 40) + "...\" from " + address + ": " +
                     std::to_string(kLimit) + " failed logons within 10 minutes"),
            std::string::npos)
      << log.substr(0, 2000);
}

// An outsider locks out an account and a made-up name, then sends the made-up name spelt so many
// ways, each looked up once within his addresses' bounds, that the server's memory of locked-out
// names as typed is full. The account's owner retrying his right password from the office must
// still shut out no colleague behind its address.
TEST_F(Logon, SpellingsOfOneLockedNameFillingTheMemoryLetNoLockedAccountShutOutTheOffice) {
  constexpr int kLimit = 10;  // the default
  WriteServedSetting(served_.Host(), kLogonFailureLimit, kLimit);
  served_.AddUser("locked", {TModuleCode::modHelpDesk});
  served_.AddUser("colleague", {TModuleCode::modHelpDesk});
  const std::string made_up = "qwertyuiopasdf";  // 2 to the power of 14 spellings
  for (int i = 0; i < kLimit; ++i) {
    EXPECT_EQ(LogonFrom("127.10.0.1", "locked", "wrong"), 1);
    EXPECT_EQ(LogonFrom("127.10.0.2", made_up, "wrong"), 1);
  }
  const int per_address = kLimit * LogonThrottle::kLookUpShare;
  unsigned spelling = 0;
  for (int address = 0; spelling < LogonThrottle::kMostTypedNames; ++address) {
    SourceClient outsider(served_.Host().Port(), "127.20." + std::to_string(address / 4) + "." +
                                                     std::to_string(address % 4 + 1));
    for (int i = 0; i < per_address && spelling < LogonThrottle::kMostTypedNames; ++i)
      ASSERT_EQ(LogonCode(*outsider.proxy, Spelling(made_up, spelling++), "x"), 1);
  }
  const std::string office = "127.11.0.1";
  for (int tries = 1; tries <= 60; ++tries) {
    ASSERT_EQ(LogonFrom(office, "locked", kInitialPasswordForTests), 1);
    if (tries % 10 == 0) {
      ASSERT_EQ(LogonFrom(office, "colleague", kInitialPasswordForTests), 0) << "after " << tries << " tries";
    }
  }
}

}  // namespace
}  // namespace vex::service::testing
