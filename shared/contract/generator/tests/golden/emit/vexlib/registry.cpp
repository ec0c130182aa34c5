// generated from MiniLib.xml, do not edit
#include "vexlib/registry.h"

#include <memory>
#include <string>

#include "vexlib/events.h"
#include "vexlib/proxy.h"

namespace vex::contract {
namespace {

rpc::ClassRegistry Build() {
  rpc::ClassRegistry registry;
  registry.RegisterType(TBigItem::kType);
  registry.RegisterType(TItem::kType);
  registry.RegisterType(TOptions::kType);
  registry.RegisterType(TFolder::kType);
  registry.RegisterType(TTags::kType);
  registry.RegisterType(TItems::kType);
  registry.RegisterType(TBlobs::kType);
  registry.RegisterProxy(std::string(kInterfaceGuid),
                         [](rpc::BinaryMessage& message, rpc::Channel& channel)
                             -> std::unique_ptr<rpc::ProxyBase> {
                           return std::make_unique<TMiniService_Proxy>(message, channel);
                         });
  registry.RegisterEventWriter(std::string(TMiniEvent_Writer::kSinkGuid),
                               [](rpc::EventRepository& repository, const rpc::BinaryMessage& message)
                                   -> std::unique_ptr<rpc::EventWriterBase> {
                                 return std::make_unique<TMiniEvent_Writer>(repository, message);
                               });
  registry.RegisterEventInvoker(std::string(TMiniEvent_Writer::kSinkName),
                                []() -> std::unique_ptr<rpc::EventInvokerBase> {
                                  return std::make_unique<TMiniEvent_Invoker>();
                                });
  return registry;
}

}  // namespace

const rpc::ClassRegistry& Registry() {
  static const rpc::ClassRegistry registry = Build();
  return registry;
}

}  // namespace vex::contract
