#include "cluster_session.h"

#include <unistd.h>

#include <functional>
#include <memory>
#include <mutex>

#include "test_database.h"

namespace vex::data::testing {
namespace {

struct Session {
  pid_t owner = getpid();  // a forked child connects on its own, never over its parent's socket
  std::mutex mutex;
  std::unique_ptr<Connection> connection;
};

Session& TheSession() {
  static auto* session = new Session;  // never destroyed: the exit handler's drops use it last
  return *session;
}

void OnCluster(const std::function<void(Connection&)>& work) {
  Session& session = TheSession();
  if (session.owner != getpid()) {
    Connection own(ServerSettings("postgres"));
    work(own);
    return;
  }
  std::lock_guard lock(session.mutex);
  if (!session.connection) session.connection = std::make_unique<Connection>(ServerSettings("postgres"));
  try {
    work(*session.connection);
  } catch (...) {
    session.connection.reset();  // the failure may have broken the session: the next call opens another
    throw;
  }
}

}  // namespace

// The templates are small: copied file by file (after a checkpoint) a clone costs the server
// half the work of writing every page to the write-ahead log, the default way.
void CreateDatabaseFrom(const std::string& name, const std::string& source, const std::string& options) {
  OnCluster([&](Connection& server) {
    server.ExecuteBatch("CREATE DATABASE " + server.QuoteIdentifier(name) + " TEMPLATE " +
                        server.QuoteIdentifier(source) + " STRATEGY FILE_COPY " + options);
  });
}

void DropDatabase(const std::string& name) {
  OnCluster([&](Connection& server) {
    server.ExecuteBatch("DROP DATABASE IF EXISTS " + server.QuoteIdentifier(name) + " WITH (FORCE)");
  });
}

}  // namespace vex::data::testing
