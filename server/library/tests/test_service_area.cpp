// The service area of the tests' server library: the test service, an agent whose start and
// stop are written to "agent.txt" in the data folder (its start fails while the data folder
// holds "agent-fails"), and "valid token" as the only token.
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "server/dispatch/testing/test_service.h"
#include "server/library/service_area.h"

namespace vex::server {

ServiceArea MakeServiceArea(const std::string& data_folder) {
  auto note = [file = data_folder + "agent.txt"](const char* line) {
    std::ofstream(file, std::ios::app) << line << '\n';
  };
  ServiceArea area;
  area.create_service = [] { return std::make_unique<dispatch::testing::TestService>(); };
  area.start_agent = [note, fails = data_folder + "agent-fails"](dispatch::InMemoryEventRepository&) {
    if (std::filesystem::exists(fails)) throw std::runtime_error("the agent cannot start");
    note("started");
  };
  area.stop_agent = [note] { note("stopped"); };
  area.check_token = [](std::string_view token) { return token == "valid token"; };
  return area;
}

}  // namespace vex::server
