// VexServer.so's service area. Until the service operations are built, every operation
// answers "unimplemented <operation>"; the event operations work, with session tokens
// checked against this server's token key.
#include "server/library/service_area.h"

#include "server/token/session_token.h"
#include "vexlib/server.h"

namespace vex::server {

ServiceArea MakeServiceArea(const std::string& data_folder) {
  ServiceArea area;
  area.create_service = [] { return std::make_unique<contract::VexServiceBase>(); };
  area.check_token = [key = LoadOrCreateTokenKey(data_folder)](std::string_view token) {
    contract::TSessionType kind{};
    std::int32_t user_id = 0;
    std::int32_t session_number = 0;
    contract::TUserAccess access;
    return DecodeSessionToken(key, token, kind, user_id, session_number, access);
  };
  return area;
}

}  // namespace vex::server
