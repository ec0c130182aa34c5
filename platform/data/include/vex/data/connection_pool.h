// The process's pool of PostgreSQL connections: at most max_size open at once (idle and in use,
// whatever database they reach), a waiter woken as soon as one comes back, a clear error after a
// bounded wait, idle connections closed after idle_timeout. A connection that comes back with a
// transaction still open is rolled back; a broken one is closed.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "vex/data/connection.h"

namespace vex::data {

struct PoolOptions {
  std::size_t max_size = 10;
  std::chrono::milliseconds wait_timeout{30'000};
  std::chrono::milliseconds idle_timeout{60'000};
};

class ConnectionPool;

// A connection taken from the pool; it goes back when this handle is destroyed or released.
class PooledConnection {
 public:
  PooledConnection() = default;
  PooledConnection(PooledConnection&& other) noexcept;
  PooledConnection& operator=(PooledConnection&& other) noexcept;
  ~PooledConnection();

  explicit operator bool() const { return connection_ != nullptr; }
  Connection& operator*() const { return *connection_; }
  Connection* operator->() const { return connection_.get(); }
  void Release();

 private:
  friend class ConnectionPool;
  PooledConnection(ConnectionPool* pool, std::unique_ptr<Connection> connection)
      : pool_(pool), connection_(std::move(connection)) {}

  ConnectionPool* pool_ = nullptr;
  std::unique_ptr<Connection> connection_;
};

class ConnectionPool {
 public:
  explicit ConnectionPool(PoolOptions options = {});
  // Every PooledConnection must have come back before the pool goes.
  ~ConnectionPool() = default;
  ConnectionPool(const ConnectionPool&) = delete;
  ConnectionPool& operator=(const ConnectionPool&) = delete;

  // An idle connection with these settings, or a new one. Raises PoolTimeoutError after the
  // wait bound and DatabaseError when connecting fails.
  PooledConnection Acquire(const ConnectionSettings& settings);

  // The server is stopping: the statements running on the connections handed out are cancelled
  // and every later one of theirs raises (Connection::Interrupt); they are closed when they come
  // back. Answers how many connections were in use.
  std::size_t CancelRunning();

  std::size_t OpenCount() const;
  std::size_t IdleCount() const;

 private:
  friend class PooledConnection;
  using Clock = std::chrono::steady_clock;
  struct Idle {
    std::unique_ptr<Connection> connection;
    Clock::time_point since;
  };

  void Return(std::unique_ptr<Connection> connection);
  // The connection handed out, known as in use until it comes back; the lock must be held.
  PooledConnection Lend(std::unique_ptr<Connection> connection);
  // Moves idle connections past their time-out into `closing` (closed outside the lock).
  void ExpireIdle(Clock::time_point now, std::vector<std::unique_ptr<Connection>>& closing);

  const PoolOptions options_;
  mutable std::mutex mutex_;
  std::condition_variable returned_;
  std::vector<Idle> idle_;  // oldest first
  std::size_t open_ = 0;
  std::vector<Connection*> lent_;
};

}  // namespace vex::data
