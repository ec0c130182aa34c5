// generated from MiniLib.xml, do not edit
// The client proxy of MiniService. Every operation writes its in and in-out parameters in
// definition order, sends the request over the channel and reads "Result" and the out and
// in-out parameters back. Values reach the caller only when the whole answer was read;
// a transport failure or a server exception is raised and leaves them as they were
// (object results and out objects absent). The proxy neither owns nor keeps alive the
// message and the channel.
#pragma once

#include <memory>

#include "platform/rpc/proxy_base.h"
#include "vexlib/service.h"

namespace vex::contract {

class TMiniService_Proxy final : public rpc::ProxyBase, public IMiniService {
 public:
  TMiniService_Proxy(rpc::BinaryMessage& message, rpc::Channel& channel);

  bool Ping() override;
  TStatus SaveItem(const std::string& aToken, std::shared_ptr<TItem>& aItem, std::int32_t& aCount, std::int64_t& aId) override;
  std::unique_ptr<rpc::Binary> GetPicture(const std::string& aName, const rpc::Binary* aPicture, std::unique_ptr<TTags>& aTags, double& aWhen) override;
  bool SetOptions(const std::string& aToken, const TOptions* aOptions) override;
};

class CoMiniService {
 public:
  // A proxy on `message` and `channel`, which must outlive it.
  static std::unique_ptr<IMiniService> Create(rpc::BinaryMessage& message, rpc::Channel& channel);
};

}  // namespace vex::contract
