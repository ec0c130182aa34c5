// VexServer.so's service area: the plug-in point the server library finds by linking
// (MakeServiceArea, declared in server/library/service_area.h). The service objects share one
// environment for the process.
#include "server/library/service_area.h"

#include <cstdint>
#include <exception>
#include <optional>

#include "server/service/core/access_checks.h"
#include "server/service/core/sessionless_requests.h"
#include "server/service/core/startup_fault.h"
#include "server/service/mail/server_agent.h"
#include "server/service/reports/report_programs.h"
#include "server/service/service_areas.h"
#include "server/service/tvex_service.h"
#include "server/support/temp_file.h"
#include "server/token/session_token.h"

namespace vex::server {
namespace {

// The session a token names, when its signature checks.
struct TokenSession {
  contract::TSessionType kind{};
  std::int32_t id = 0;
  std::int32_t number = 0;
};

std::optional<TokenSession> SessionOf(const TokenKey& key, std::string_view token) {
  TokenSession session;
  contract::TUserAccess access;
  if (!DecodeSessionToken(key, token, session.kind, session.id, session.number, access)) return std::nullopt;
  return session;
}

}  // namespace

ServiceArea MakeServiceArea(const std::string& data_folder) {
  auto environment = std::make_shared<service::ServiceEnvironment>(data_folder, service::ServiceAreas());
  ServiceArea area;
  area.create_service = [environment]() -> std::unique_ptr<contract::IVexService> {
    return std::make_unique<service::TVexService>(*environment);
  };
  area.check_token = [environment](std::string_view token) { return SessionOf(environment->Key(), token).has_value(); };
  // A token earns the full size only while its session is known to be current, a monitor's only
  // for the operations monitors use; any other call with it still runs, held to the sessionless
  // size, and tells its caller what its check found. A session's holder is its user (or monitor).
  area.session_holder = [environment](std::string_view operation, std::string_view token) -> std::uint64_t {
    const std::optional<TokenSession> session = SessionOf(environment->Key(), token);
    if (!session) return 0;
    const bool monitor = session->kind == contract::TSessionType::stMonitor;
    if (monitor && !environment->IsMonitorOperation(operation)) return 0;
    try {
      if (!environment->Live().IsCurrent(session->kind, session->id, session->number, [&] {
            return service::CurrentSessionNumber(*environment, session->kind, session->id);
          }))
        return 0;
    } catch (const std::exception&) {
      // Without its database the session is not known to be current; the call meets the fault itself.
      return 0;
    }
    return (std::uint64_t{monitor} << 32 | static_cast<std::uint32_t>(session->id)) + 1;
  };
  area.sessionless_size = [environment] { return service::SessionlessRequestSize(environment->Settings()); };
  area.judges_own_texts = [environment](std::string_view operation) { return environment->JudgesOwnTexts(operation); };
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
