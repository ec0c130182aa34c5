// generated from MiniLib.xml, do not edit
#include "vexlib/testing/echo_service.h"

#include "vexlib/testing/samples.h"

namespace vex::contract::testing {

bool EchoService::Ping() {
  return true;
}

TStatus EchoService::SaveItem(const std::string&, std::shared_ptr<TItem>&, std::int32_t& aCount, std::int64_t& aId) {
  aId = std::int64_t{2} << 32;
  aCount = aCount + 1;
  return TStatus::stFailed;
}

std::unique_ptr<rpc::Binary> EchoService::GetPicture(const std::string&, const rpc::Binary* aPicture, std::unique_ptr<TTags>&, double& aWhen) {
  aWhen = 4.5;
  return rpc::CloneOf(aPicture);
}

bool EchoService::SetOptions(const std::string&, const TOptions*) {
  return true;
}

}  // namespace vex::contract::testing
