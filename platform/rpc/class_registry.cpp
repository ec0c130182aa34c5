/*
 * Keeps four name-keyed tables: type infos, proxy factories, event-writer factories and
 * event-invoker factories. Registration rejects a duplicate key with an Error. Lookups build
 * objects by calling the stored factory function with the caller's arguments. Type infos are also
 * listed in the order they were registered.
 */
#include "platform/rpc/class_registry.h"

#include "platform/rpc/errors.h"
#include "platform/rpc/event_invoker.h"
#include "platform/rpc/event_writer.h"
#include "platform/rpc/proxy_base.h"

namespace vex::rpc {
namespace {

// emplace leaves an existing entry untouched, so the first registration stays and the second
// throws, for example "Proxy for <guid> is already registered".
template <class Map, class Value>
void AddUnique(Map& map, std::string key, Value value, std::string_view what) {
  if (!map.emplace(key, value).second)
    throw Error(std::string(what) + " " + key + " is already registered");
}

// Returns the stored value, a pointer, by copy; a missing key raises Error, for example "No proxy
// registered for <guid>".
template <class Map>
auto FindOrRaise(const Map& map, std::string_view key, std::string_view what) {
  auto it = map.find(key);
  if (it == map.end()) throw Error("No " + std::string(what) + " registered for " + std::string(key));
  return it->second;
}

}  // namespace

void ClassRegistry::RegisterType(const TypeInfo& type) {
  AddUnique(types_, std::string(type.name), &type, "Class");
  // Pushed only after AddUnique succeeds, so a duplicate that throws never appears twice in
  // Types().
  order_.push_back(&type);
}

void ClassRegistry::RegisterProxy(std::string interface_guid, ProxyFactory factory) {
  AddUnique(proxies_, std::move(interface_guid), factory, "Proxy for");
}

void ClassRegistry::RegisterEventWriter(std::string sink_guid, EventWriterFactory factory) {
  AddUnique(writers_, std::move(sink_guid), factory, "Event writer for");
}

void ClassRegistry::RegisterEventInvoker(std::string sink_name, EventInvokerFactory factory) {
  AddUnique(invokers_, std::move(sink_name), factory, "Event invoker for");
}

const TypeInfo* ClassRegistry::FindType(std::string_view name) const {
  // The transparent comparator lets a string_view be looked up without building a std::string.
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : it->second;
}

std::unique_ptr<ProxyBase> ClassRegistry::CreateProxy(std::string_view interface_guid,
                                                      BinaryMessage& message, Channel& channel) const {
  // The factory found is called at once with the caller's message and channel.
  return FindOrRaise(proxies_, interface_guid, "proxy")(message, channel);
}

std::unique_ptr<EventWriterBase> ClassRegistry::CreateEventWriter(std::string_view sink_guid,
                                                                  EventRepository& repository,
                                                                  const BinaryMessage& message) const {
  return FindOrRaise(writers_, sink_guid, "event writer")(repository, message);
}

std::unique_ptr<EventInvokerBase> ClassRegistry::CreateEventInvoker(std::string_view sink_name) const {
  auto it = invokers_.find(sink_name);
  // Unlike the other lookups, a missing invoker yields null rather than raising.
  return it == invokers_.end() ? nullptr : it->second();
}

}  // namespace vex::rpc
