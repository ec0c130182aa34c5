// The service area of the tests' server library: the test service, an agent whose start and
// stop are written to "agent.txt" in the data folder, and "valid token" as the only token.
#include <fstream>

#include "server/dispatch/testing/test_service.h"
#include "server/library/service_area.h"

namespace vex::server {

ServiceArea MakeServiceArea(const std::string& data_folder) {
  auto note = [file = data_folder + "agent.txt"](const char* line) {
    std::ofstream(file, std::ios::app) << line << '\n';
  };
  ServiceArea area;
  area.create_service = [] { return std::make_unique<dispatch::testing::TestService>(); };
  area.start_agent = [note] { note("started"); };
  area.stop_agent = [note] { note("stopped"); };
  area.check_token = [](std::string_view token) { return token == "valid token"; };
  return area;
}

}  // namespace vex::server
