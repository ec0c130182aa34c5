/*
 * Exercises ConnectionPool against PostgreSQL. Acquire takes connection settings and returns a
 * PooledConnection, which goes back to the pool on Release or when it is destroyed. The pool keeps
 * at most max_size connections open and makes callers wait up to wait_timeout for one to come
 * back. On return, an open transaction is rolled back and a broken connection is closed. Idle
 * connections close after idle_timeout or give up their slot to another database, and identity
 * across acquisitions is checked through the server backend pid.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "query_ids.h"
#include "test_database.h"
#include "vex/data/connection_pool.h"
#include "vex/data/errors.h"

namespace vex::data {
namespace {

using namespace std::chrono_literals;
using testing::QueryIds;
using testing::TestDatabase;

TEST(ConnectionPool, ThirtyTwoThreadsShareTenConnectionsAndAllFinish) {
  TestDatabase database;
  ConnectionPool pool;  // ten connections by default
  std::atomic<int> in_use{0}, most_in_use{0}, finished{0};
  std::vector<std::thread> threads;
  // 32 threads each acquire 5 times, 160 acquisitions in all, so the default ten connections are
  // always contended.
  for (int t = 0; t < 32; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 5; ++i) {
        PooledConnection connection = pool.Acquire(database.Settings());
        const int now = ++in_use;
        int seen = most_in_use.load();
        // compare_exchange_weak reloads seen on failure, so the loop ends once the recorded peak
        // is at least now.
        while (now > seen && !most_in_use.compare_exchange_weak(seen, now)) {}
        connection->Execute("SELECT pg_sleep(0.005)");
        --in_use;
      }
      ++finished;
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(finished, 32);
  EXPECT_LE(most_in_use, 10);
  // A peak of at least 2 shows connections were really used at once, not one after another.
  EXPECT_GE(most_in_use, 2);
  EXPECT_LE(pool.OpenCount(), 10u);
}

TEST(ConnectionPool, AWaiterPastTheBoundGetsAClearError) {
  TestDatabase database;
  ConnectionPool pool({.max_size = 2, .wait_timeout = 200ms});
  PooledConnection a = pool.Acquire(database.Settings());
  PooledConnection b = pool.Acquire(database.Settings());
  const auto start = std::chrono::steady_clock::now();
  try {
    pool.Acquire(database.Settings());
    FAIL() << "no error";
  } catch (const PoolTimeoutError& e) {
    // The message names both the wait and the bound, here 200 ms and 2 connections.
    EXPECT_STREQ(e.what(), "No database connection became free within 200 ms: all 2 pooled connections are in use");
  }
  EXPECT_GE(std::chrono::steady_clock::now() - start, 200ms);
  // Returning b frees a slot, so the next Acquire succeeds instead of timing out.
  b.Release();
  EXPECT_TRUE(pool.Acquire(database.Settings()));
}

TEST(ConnectionPool, AWaiterIsWokenWhenAConnectionComesBack) {
  TestDatabase database;
  ConnectionPool pool({.max_size = 1, .wait_timeout = 20s});
  PooledConnection held = pool.Acquire(database.Settings());
  const int pid = held->BackendPid();
  std::thread releaser([&] {
    std::this_thread::sleep_for(50ms);
    held.Release();
  });
  const auto start = std::chrono::steady_clock::now();
  PooledConnection next = pool.Acquire(database.Settings());
  releaser.join();
  // A limit far below the 20 s timeout shows the waiter was woken by the release, not by the
  // timeout.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
  // The same backend pid means the released connection itself was handed over.
  EXPECT_EQ(next->BackendPid(), pid);
}

TEST(ConnectionPool, AnOpenTransactionIsRolledBackOnReturn) {
  TestDatabase database;
  ConnectionPool pool({.max_size = 1});
  int pid = 0;
  {
    PooledConnection connection = pool.Acquire(database.Settings());
    pid = connection->BackendPid();
    connection->Execute("BEGIN");
    connection->Execute("INSERT INTO Items (Id) VALUES (1)");
  }
  PooledConnection again = pool.Acquire(database.Settings());
  EXPECT_EQ(again->BackendPid(), pid);
  EXPECT_FALSE(again->InTransaction());
  // A count of 0 shows the insert from the abandoned transaction was rolled back.
  EXPECT_EQ(QueryIds(*again, "SELECT count(*) FROM Items"), std::vector<int>{0});
}

TEST(ConnectionPool, IdleConnectionsCloseAfterTheTimeOut) {
  TestDatabase database;
  ConnectionPool pool({.idle_timeout = 50ms});
  int pid = pool.Acquire(database.Settings())->BackendPid();
  // The temporary PooledConnection is destroyed at the end of the statement, so it is back in the
  // pool before the next Acquire.
  EXPECT_EQ(pool.Acquire(database.Settings())->BackendPid(), pid);  // reused while fresh
  std::this_thread::sleep_for(120ms);
  // After 120 ms, beyond the 50 ms idle timeout, a new backend serves the request, and OpenCount
  // of 1 shows the old one was closed.
  EXPECT_NE(pool.Acquire(database.Settings())->BackendPid(), pid);
  EXPECT_EQ(pool.OpenCount(), 1u);
}

TEST(ConnectionPool, AnIdleConnectionToAnotherDatabaseGivesUpItsSlot) {
  TestDatabase first, second;
  ConnectionPool pool({.max_size = 1, .wait_timeout = 100ms});
  // The result is discarded at once, leaving an idle connection to the first database. With
  // max_size 1, the next Acquire must close it rather than wait 100 ms.
  pool.Acquire(first.Settings());
  PooledConnection connection = pool.Acquire(second.Settings());
  EXPECT_EQ(QueryIds(*connection, "SELECT 1"), std::vector<int>{1});
  EXPECT_EQ(pool.OpenCount(), 1u);
}

TEST(ConnectionPool, ABrokenConnectionIsClosedNotReused) {
  TestDatabase database;
  ConnectionPool pool({.max_size = 1});
  {
    PooledConnection connection = pool.Acquire(database.Settings());
    database.Db().Execute("SELECT pg_terminate_backend($1)", {connection->BackendPid()});
    // The session is ended from another connection, so the next statement fails. After the scope
    // closes, OpenCount is 0.
    EXPECT_THROW(connection->Execute("SELECT 1"), DatabaseError);
  }
  EXPECT_EQ(pool.OpenCount(), 0u);
  EXPECT_EQ(QueryIds(*pool.Acquire(database.Settings()), "SELECT 1"), std::vector<int>{1});
}

TEST(ConnectionPool, AnIdleConnectionTheServerEndedIsReplaced) {
  TestDatabase database;
  ConnectionPool pool({.max_size = 1});
  const int pid = pool.Acquire(database.Settings())->BackendPid();
  database.Db().Execute("SELECT pg_terminate_backend($1)", {pid});
  // The session is gone once the server lists it no more; a little later its end reaches the
  // socket. Bounded: a loaded machine may take a while, a broken one fails the test below.
  for (int tries = 0; tries < 100 && !QueryIds(database.Db(), "SELECT 1 FROM pg_stat_activity WHERE pid = " +
                                                                  std::to_string(pid)).empty();
       ++tries) {
    database.Db().Execute("SELECT pg_sleep(0.05)");
  }
  database.Db().Execute("SELECT pg_sleep(0.05)");
  PooledConnection connection = pool.Acquire(database.Settings());
  // A new pid shows the pool detected the dead idle connection and opened a replacement.
  EXPECT_NE(connection->BackendPid(), pid);
  EXPECT_EQ(QueryIds(*connection, "SELECT 1"), std::vector<int>{1});
}

}  // namespace
}  // namespace vex::data
