// Classes known by name: struct and array classes (so a reader can create the class that
// travels in a message), proxies by interface GUID, event writers by sink interface GUID and
// event invokers by sink name.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rpc/type_info.h"

namespace vex::rpc {

class BinaryMessage;
class Channel;
class ProxyBase;
class EventRepository;
class EventWriterBase;
class EventInvokerBase;

class ClassRegistry {
 public:
  using ProxyFactory = std::unique_ptr<ProxyBase> (*)(BinaryMessage& message, Channel& channel);
  using EventWriterFactory = std::unique_ptr<EventWriterBase> (*)(EventRepository& repository,
                                                                  const BinaryMessage& message);
  using EventInvokerFactory = std::unique_ptr<EventInvokerBase> (*)();

  // Names must be unique; registering one twice is a programming error and raises.
  void RegisterType(const TypeInfo& type);
  void RegisterProxy(std::string interface_guid, ProxyFactory factory);
  void RegisterEventWriter(std::string sink_guid, EventWriterFactory factory);
  void RegisterEventInvoker(std::string sink_name, EventInvokerFactory factory);

  // Null when no class of that name is registered.
  const TypeInfo* FindType(std::string_view name) const;
  // In registration order.
  const std::vector<const TypeInfo*>& Types() const { return order_; }

  // These raise Error when nothing is registered under the key.
  std::unique_ptr<ProxyBase> CreateProxy(std::string_view interface_guid, BinaryMessage& message,
                                         Channel& channel) const;
  std::unique_ptr<EventWriterBase> CreateEventWriter(std::string_view sink_guid,
                                                     EventRepository& repository,
                                                     const BinaryMessage& message) const;
  // Null when the sink has no invoker: such events are passed over.
  std::unique_ptr<EventInvokerBase> CreateEventInvoker(std::string_view sink_name) const;

 private:
  std::map<std::string, const TypeInfo*, std::less<>> types_;
  std::vector<const TypeInfo*> order_;
  std::map<std::string, ProxyFactory, std::less<>> proxies_;
  std::map<std::string, EventWriterFactory, std::less<>> writers_;
  std::map<std::string, EventInvokerFactory, std::less<>> invokers_;
};

}  // namespace vex::rpc
