// Test databases keep apart even when two processes of a run have the same process id, as happens
// once process ids wrap in a long run: here two children each see process id 1 in a namespace of
// their own and create their databases at the same time.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "database_names.h"
#include "test_database.h"

namespace vex::data {
namespace {

// Forks a child into a new PID namespace whose own child (process id 1 there) creates a database
// under a fresh name and writes the name to `out`. Answers the first fork's pid.
pid_t CreateAsProcessOne(int out) {
  const pid_t outer = fork();
  if (outer != 0) return outer;
  if (unshare(CLONE_NEWPID) != 0) _exit(3);
  const pid_t inner = fork();
  if (inner == 0) {
    int code = 1;
    if (getpid() == 1) {
      try {
        const std::string name = testing::UniqueDatabaseName("vex_names_test");
        Connection server(testing::ServerSettings("postgres"));
        server.ExecuteBatch("CREATE DATABASE " + server.QuoteIdentifier(name));
        server.ExecuteBatch("DROP DATABASE " + server.QuoteIdentifier(name));
        code = write(out, (name + "\n").data(), name.size() + 1) > 0 ? 0 : 1;
      } catch (const std::exception&) {
        code = 2;
      }
    }
    _exit(code);
  }
  int status = 0;
  if (inner < 0 || waitpid(inner, &status, 0) != inner) _exit(4);
  _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 5);
}

TEST(DatabaseNames, TwoProcessesWithOneProcessIdEachMakeTheirDatabase) {
  if (geteuid() != 0) GTEST_SKIP() << "a PID namespace needs root";
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  const pid_t first = CreateAsProcessOne(pipe_ends[1]);
  const pid_t second = CreateAsProcessOne(pipe_ends[1]);
  close(pipe_ends[1]);
  for (pid_t child : {first, second}) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "no PID namespaces here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  std::string names;
  char chunk[256];
  for (ssize_t got; (got = read(pipe_ends[0], chunk, sizeof chunk)) > 0;) names.append(chunk, static_cast<std::size_t>(got));
  close(pipe_ends[0]);
  const std::size_t cut = names.find('\n');
  ASSERT_NE(cut, std::string::npos);
  EXPECT_NE(names.substr(0, cut), names.substr(cut + 1)) << "the same name twice: " << names;
  EXPECT_NE(names.find("_1_"), std::string::npos) << "each child names itself process 1: " << names;
}

}  // namespace
}  // namespace vex::data
