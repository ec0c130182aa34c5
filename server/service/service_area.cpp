// VexServer.so's service area: the plug-in point the server library finds by linking
// (MakeServiceArea, declared in server/library/service_area.h). The service objects share one
// environment for the process.
#include "server/library/service_area.h"

#include <optional>

#include "server/service/core/sessionless_requests.h"
#include "server/service/core/startup_fault.h"
#include "server/service/mail/server_agent.h"
#include "server/service/reports/report_programs.h"
#include "server/service/service_areas.h"
#include "server/service/tvex_service.h"
#include "server/support/temp_file.h"
#include "server/token/session_token.h"

namespace vex::server {

ServiceArea MakeServiceArea(const std::string& data_folder) {
  auto environment = std::make_shared<service::ServiceEnvironment>(data_folder, service::ServiceAreas());
  ServiceArea area;
  area.create_service = [environment]() -> std::unique_ptr<contract::IVexService> {
    return std::make_unique<service::TVexService>(*environment);
  };
  // Whether the session of a token whose signature checks is known to have ended; nullopt for any
  // other token.
  const auto ended = [environment](std::string_view token) -> std::optional<bool> {
    contract::TSessionType kind{};
    std::int32_t user_id = 0;
    std::int32_t session_number = 0;
    contract::TUserAccess access;
    if (!DecodeSessionToken(environment->Key(), token, kind, user_id, session_number, access)) return std::nullopt;
    return environment->Ended().Holds(kind, user_id, session_number);
  };
  area.check_token = [ended](std::string_view token) { return ended(token).has_value(); };
  // A call with such a token still runs, and tells its caller its session has ended.
  area.session_ended = [ended](std::string_view token) { return ended(token).value_or(false); };
  area.sessionless_size = [environment] { return service::SessionlessRequestSize(environment->Settings()); };
  // The agent lives from the first web request until the host terminates the library.
  auto agent = std::make_shared<std::unique_ptr<service::ServerAgent>>();
  area.start_agent = [environment, agent, create = area.create_service](dispatch::InMemoryEventRepository& events) {
    *agent = std::make_unique<service::ServerAgent>(*environment, create, events);
  };
  area.stop_agent = [agent] { agent->reset(); };
  area.stopped = [environment] { environment->Settings().LogCounts(); };
  // The report programs first: they hold connections of their own, and output files.
  area.cancel_calls = [environment] {
    if (const std::size_t reports = service::ReportPrograms::OfProcess().Stop(); reports > 0)
      environment->Settings().LogEvent("Stopping: " + std::to_string(reports) + " running report programs were killed");
    environment->Statistics().Stop();
    return environment->Pool().CancelRunning();
  };
  // A killed server leaves its report outputs behind; the next start removes them.
  if (const std::size_t stale = RemoveStaleTempFiles(); stale > 0)
    environment->Settings().LogEvent("Starting: " + std::to_string(stale) + " report output files a killed server left were removed");
  area.startup_fault = service::StartupFault(environment->Settings());
  return area;
}

}  // namespace vex::server
