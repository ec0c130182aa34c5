/*
 * Keeps a bounded set of database connections, counted by open_ up to options_.max_size. Each
 * connection is either idle, with the time it was parked, or lent out through a PooledConnection
 * that returns it on destruction or move-assignment. Acquire reuses an idle connection with equal
 * settings, otherwise claims a slot, evicting the oldest idle one if needed, or waits for a
 * Return. lent_ holds raw pointers so CancelRunning can interrupt them. Shared state sits under
 * mutex_, while closing and opening connections happen after it is released.
 */
#include "vex/data/connection_pool.h"

#include "vex/data/errors.h"

namespace vex::data {

// The moved-from handle keeps its pool but holds no connection, so its destructor returns nothing.
PooledConnection::PooledConnection(PooledConnection&& other) noexcept
    : pool_(other.pool_), connection_(std::move(other.connection_)) {}

// Returns the connection this handle currently holds before taking over the other one; the self
// check stops a self-move from returning its own connection.
PooledConnection& PooledConnection::operator=(PooledConnection&& other) noexcept {
  if (this != &other) {
    Release();
    pool_ = other.pool_;
    connection_ = std::move(other.connection_);
  }
  return *this;
}

PooledConnection::~PooledConnection() { Release(); }

void PooledConnection::Release() {
  if (connection_ != nullptr) pool_->Return(std::move(connection_));
}

ConnectionPool::ConnectionPool(PoolOptions options) : options_(options) {}

// Moves timed-out idle connections into closing instead of destroying them, so the caller can
// close them after unlocking. Each one frees an open_ slot, and mutex_ must be held.
void ConnectionPool::ExpireIdle(Clock::time_point now,
                                std::vector<std::unique_ptr<Connection>>& closing) {
  std::erase_if(idle_, [&](Idle& idle) {
    if (now - idle.since < options_.idle_timeout) return false;
    closing.push_back(std::move(idle.connection));
    --open_;
    return true;
  });
}

PooledConnection ConnectionPool::Acquire(const ConnectionSettings& settings) {
  std::vector<std::unique_ptr<Connection>> closing;
  std::unique_lock lock(mutex_);
  // One deadline covers the whole call, so repeated wakeups do not extend the wait.
  const Clock::time_point deadline = Clock::now() + options_.wait_timeout;
  for (;;) {
    ExpireIdle(Clock::now(), closing);
    // Most recently used first; one that the server has dropped meanwhile is closed.
    for (auto it = idle_.end(); it != idle_.begin();) {
      --it;
      if (!(it->connection->Settings() == settings)) continue;
      std::unique_ptr<Connection> connection = std::move(it->connection);
      // erase returns the element after the removed one, and the next --it steps back before it,
      // so the backward scan continues unbroken.
      it = idle_.erase(it);
      if (!connection->IsBroken()) return Lend(std::move(connection));
      closing.push_back(std::move(connection));
      --open_;
    }
    // The slot is claimed before unlocking so that concurrent callers cannot exceed max_size while
    // this one connects.
    if (open_ < options_.max_size) {
      ++open_;
      break;
    }
    if (!idle_.empty()) {  // the slot of the oldest idle connection to another database
      // Its open_ count passes to the new connection, so no decrement is needed.
      closing.push_back(std::move(idle_.front().connection));
      idle_.erase(idle_.begin());
      break;
    }
    if (Clock::now() >= deadline) {
      throw PoolTimeoutError("No database connection became free within " +
                             std::to_string(options_.wait_timeout.count()) + " ms: all " +
                             std::to_string(options_.max_size) + " pooled connections are in use");
    }
    // Woken by a Return or a failed open. After a timeout the loop checks the deadline once more
    // and throws.
    returned_.wait_until(lock, deadline);
  }
  // Evicted connections are closed and the new one is opened without holding the lock.
  lock.unlock();
  closing.clear();
  try {
    auto connection = std::make_unique<Connection>(settings);
    lock.lock();
    return Lend(std::move(connection));
  } catch (...) {
    // The throw may come from make_unique before the lock was taken again.
    if (!lock.owns_lock()) lock.lock();
    --open_;
    // The freed slot lets one waiter proceed.
    returned_.notify_one();
    throw;
  }
}

PooledConnection ConnectionPool::Lend(std::unique_ptr<Connection> connection) {
  lent_.push_back(connection.get());
  return PooledConnection(this, std::move(connection));
}

// Returns how many lent connections were interrupted; each one is then closed on Return, since
// IsInterrupted makes it unreusable.
std::size_t ConnectionPool::CancelRunning() {
  std::lock_guard lock(mutex_);
  for (Connection* connection : lent_) connection->Interrupt();
  return lent_.size();
}

void ConnectionPool::Return(std::unique_ptr<Connection> connection) {
  {
    std::lock_guard lock(mutex_);
    std::erase(lent_, connection.get());
  }
  // The rollback below runs outside the lock because it talks to the server. A broken or
  // interrupted connection, or one whose rollback fails, is closed and its slot freed.
  bool reusable = !connection->IsBroken() && !connection->IsInterrupted();
  if (reusable && connection->InTransaction()) {
    try {
      connection->Execute("ROLLBACK");
    } catch (const DataError&) {
      reusable = false;
    }
  }
  std::vector<std::unique_ptr<Connection>> closing;
  {
    std::lock_guard lock(mutex_);
    if (reusable) {
      idle_.push_back({std::move(connection), Clock::now()});
    } else {
      closing.push_back(std::move(connection));
      --open_;
    }
    ExpireIdle(Clock::now(), closing);
  }
  returned_.notify_one();
}

std::size_t ConnectionPool::OpenCount() const {
  std::lock_guard lock(mutex_);
  return open_;
}

std::size_t ConnectionPool::IdleCount() const {
  std::lock_guard lock(mutex_);
  return idle_.size();
}

}  // namespace vex::data
