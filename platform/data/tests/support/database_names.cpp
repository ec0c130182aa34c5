#include "database_names.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <vector>

#include "cluster_session.h"

namespace vex::data::testing {
namespace {

// Made afresh in a forked child, which has a process id of its own.
std::string ProcessTag() {
  static pid_t tagged = 0;
  static std::string tag;
  if (tagged != getpid()) {
    tagged = getpid();
    std::random_device source;
    char random[17];
    std::snprintf(random, sizeof random, "%08x%08x", source(), source());
    tag = std::to_string(tagged) + "_" + random;
  }
  return tag;
}

struct Leftovers {
  pid_t owner = getpid();  // a forked child that exits leaves its parent's databases alone
  std::mutex mutex;
  std::vector<std::string> names;
};

Leftovers& ToDrop() {
  static auto* leftovers = new Leftovers;  // never destroyed: the exit handler reads it last
  return *leftovers;
}

void DropLeftovers() {
  if (getpid() != ToDrop().owner) return;
  std::vector<std::string> names;
  {
    std::lock_guard lock(ToDrop().mutex);
    names.swap(ToDrop().names);
  }
  try {
    for (const std::string& name : names) DropDatabase(name);
  } catch (const std::exception&) {
    // The cluster ends with the run; a database left here cannot meet a later name.
  }
}

}  // namespace

std::string UniqueDatabaseName(const std::string& prefix) {
  static std::mutex mutex;
  static int counter = 0;
  std::lock_guard lock(mutex);
  return prefix + "_" + ProcessTag() + "_" + std::to_string(++counter);
}

void DropAtExit(const std::string& name) {
  static std::once_flag registered;
  std::call_once(registered, [] { std::atexit(DropLeftovers); });
  std::lock_guard lock(ToDrop().mutex);
  ToDrop().names.push_back(name);
}

}  // namespace vex::data::testing
