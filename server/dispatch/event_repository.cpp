/*
 * Keeps, for each client id, the sink names it registered for, a bounded queue of shared event
 * messages and the time of its last register or fetch. StoreEvent reads the sink name out of each
 * event and pushes one shared copy onto every matching queue; TakeEvents moves a client's queue
 * out. RegisterClient, StoreEvent and TakeEvents first drop registrations idle longer than
 * idle_expiry. All access to clients_ is under one mutex, and the clock is read before the lock is
 * taken.
 */
#include "server/dispatch/event_repository.h"

#include <algorithm>
#include <set>

#include "platform/rpc/errors.h"
#include "vex/lib/client_id_text.h"
#include "vex/lib/text.h"

namespace vex::dispatch {
namespace {

// Splits on commas, trims each piece and drops empty pieces: " A, ,b," gives {"A","b"}; empty or
// all-blank text gives none.
std::vector<std::string> SplitNames(std::string_view list) {
  std::vector<std::string> names;
  while (!list.empty()) {
    size_t comma = list.find(',');
    std::string_view name = lib::Trim(list.substr(0, comma));
    if (!name.empty()) names.emplace_back(name);
    // With no comma left, the list becomes empty, which ends the loop.
    list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
  }
  return names;
}

// Case-insensitive through lib::SameText.
bool Contains(const std::vector<std::string>& names, std::string_view name) {
  return std::any_of(names.begin(), names.end(),
                     [&](const std::string& candidate) { return lib::SameText(candidate, name); });
}

// Entries that do not parse as client ids are skipped rather than raising.
std::set<rpc::ClientId> ParseSessionList(std::string_view list) {
  std::set<rpc::ClientId> sessions;
  for (const std::string& text : SplitNames(list))
    if (auto id = lib::ParseClientId(text)) sessions.insert(*id);
  return sessions;
}

}  // namespace

InMemoryEventRepository::InMemoryEventRepository(const rpc::ClassRegistry& registry,
                                                 EventRepositoryLimits limits, Clock clock)
    : registry_(registry), event_message_(registry), limits_(limits), clock_(std::move(clock)) {}

std::unique_ptr<rpc::EventWriterBase> InMemoryEventRepository::CreateWriter(
    std::string_view sink_guid) {
  return registry_.CreateEventWriter(sink_guid, *this, event_message_);
}

void InMemoryEventRepository::RegisterClient(const rpc::ClientId& client,
                                             std::string_view event_types) {
  std::vector<std::string> sinks = SplitNames(event_types);
  // Checked before locking, so an empty list leaves any registration untouched.
  if (sinks.empty()) throw rpc::Error("RegisterClient needs at least one event type");
  auto now = clock_();
  std::lock_guard guard(lock_);
  // Expiring first frees the slots of idle clients before the max_clients check.
  DropExpired(now);
  auto found = clients_.find(client);
  if (found == clients_.end()) {
    // Only a new client counts against the limit; an existing one may always add sinks.
    if (clients_.size() >= limits_.max_clients)
      throw rpc::Error("Too many clients are registered for events");
    found = clients_.emplace(client, Registration{}).first;
  }
  Registration& registration = found->second;
  for (std::string& sink : sinks)
    if (!Contains(registration.sinks, sink)) registration.sinks.push_back(std::move(sink));
  // Registering renews the idle timer, just as a fetch does.
  registration.last_seen = now;
}

void InMemoryEventRepository::UnregisterClient(const rpc::ClientId& client,
                                               std::string_view event_types) {
  std::vector<std::string> sinks = SplitNames(event_types);
  std::lock_guard guard(lock_);
  auto found = clients_.find(client);
  // An unknown client is no error; nothing changes.
  if (found == clients_.end()) return;
  // An empty list removes every sink; the emptied registration then goes along with its queued
  // events.
  std::erase_if(found->second.sinks,
                [&](const std::string& sink) { return sinks.empty() || Contains(sinks, sink); });
  if (found->second.sinks.empty()) clients_.erase(found);
}

void InMemoryEventRepository::StoreEvent(const rpc::ClientId& sender, rpc::Bytes event_message,
                                         bool exclude_sender, bool exclude_list,
                                         std::string_view session_list) {
  // The sink is the event message's interface name.
  rpc::BinaryMessage reader(registry_);
  // The event is parsed outside the lock; its interface name is the sink it is delivered to.
  reader.Read(event_message);
  const std::string& sink = reader.InterfaceName();
  std::set<rpc::ClientId> listed = ParseSessionList(session_list);
  // One allocation is shared by every queue; the bytes are moved in, not copied per client.
  auto event = std::make_shared<const rpc::Bytes>(std::move(event_message));
  auto now = clock_();
  std::lock_guard guard(lock_);
  DropExpired(now);
  for (auto& [client, registration] : clients_) {
    if (!Contains(registration.sinks, sink)) continue;
    if (exclude_sender && client == sender) continue;
    // With a session list, exclude_list true skips listed clients and false skips unlisted ones:
    // listed {A} with false delivers only to A. A non-empty list where no entry parses skips
    // everyone when exclude_list is false.
    if (!session_list.empty() && listed.contains(client) == exclude_list) continue;
    // A full queue drops its oldest event to make room.
    if (registration.queue.size() >= limits_.max_events_per_client) registration.queue.pop_front();
    registration.queue.push_back(event);
  }
}

std::vector<SharedEvent> InMemoryEventRepository::TakeEvents(const rpc::ClientId& client) {
  auto now = clock_();
  std::lock_guard guard(lock_);
  DropExpired(now);
  auto found = clients_.find(client);
  if (found == clients_.end()) return {};
  // A fetch, even of an empty queue, keeps the registration from expiring.
  found->second.last_seen = now;
  // Move iterators hand over the shared pointers without touching their reference counts; clear
  // then removes the moved-from slots.
  std::vector<SharedEvent> events(std::make_move_iterator(found->second.queue.begin()),
                                  std::make_move_iterator(found->second.queue.end()));
  found->second.queue.clear();
  return events;
}

void InMemoryEventRepository::DropExpired(std::chrono::steady_clock::time_point now) {
  std::erase_if(clients_, [&](const auto& entry) {
    // The caller holds lock_. With the default 15-minute expiry, a client idle for 15 minutes and
    // 1 second is removed together with its queue.
    return now - entry.second.last_seen > limits_.idle_expiry;
  });
}

}  // namespace vex::dispatch
