/*
 * Runs the in-memory event repository through registration, storing and fetching. Clients register
 * for sinks by name, StoreEvent queues the event for each chosen receiver, and TakeEvents hands
 * out a client's queue and empties it. The limits are small (3 events per client, 4 clients, 60 s
 * idle expiry) so that trimming, refusal and expiry show up in a few calls. Time comes from the
 * fixture's now_, which the tests move forward by hand.
 */
#include "server/dispatch/event_repository.h"

#include <gtest/gtest.h>

#include "platform/rpc/errors.h"
#include "vex/lib/client_id_text.h"

namespace vex::dispatch {
namespace {

using namespace std::chrono_literals;

constexpr const char* kServerSink = "VexServerEvent";
constexpr const char* kMonitorSink = "VexMonitorEvent";

rpc::ClientId Client(std::uint8_t n) {
  rpc::ClientId id{};
  // Sets the last of the id's bytes; any distinct ids would serve.
  id[15] = n;
  return id;
}

class EventRepositoryTest : public ::testing::Test {
 protected:

  // The sink name becomes the event message's interface name, and that name is how the repository
  // matches the event to registrations.
  rpc::Bytes Event(const char* sink, std::int32_t count) {
    rpc::BinaryMessage message(registry_);
    message.Initialize(rpc::MessageKind::Event, sink, "OnNewMessages").WriteInteger("aNewMessageCount", count);
    return message.Finish();
  }
  // The stored event as every writer of the server stores it: everyone but the sender.
  void Store(const rpc::ClientId& sender, const char* sink, std::int32_t count) {
    // As SessionListChoosesTheReceivers shows, true as the first flag leaves the sender out, and
    // false as the second makes a non-empty list the receivers. With an empty list the event goes
    // to every registered client but the sender.
    repository_.StoreEvent(sender, Event(sink, count), true, false, "");
  }
  std::vector<std::int32_t> Counts(const rpc::ClientId& client) {
    std::vector<std::int32_t> counts;
    // A call to TakeEvents also counts as a fetch for idle expiry, as
    // ARegistrationWithoutFetchesExpires relies on.
    for (const SharedEvent& event : repository_.TakeEvents(client)) {
      rpc::BinaryMessage message(registry_);
      counts.push_back(message.Read(*event).ReadInteger("aNewMessageCount"));
    }
    return counts;
  }

  rpc::ClassRegistry registry_;
  // Declared before repository_, so it is already set when repository_ is constructed; members are
  // initialised in declaration order.
  EventRepositoryLimits limits_{.max_events_per_client = 3, .max_clients = 4, .idle_expiry = 60s};
  std::chrono::steady_clock::time_point now_{};
  // The clock lambda reads now_ on every call, so each change a test makes to now_ is seen by the
  // next repository call.
  InMemoryEventRepository repository_{registry_, limits_, [this] { return now_; }};
};

TEST_F(EventRepositoryTest, EveryRegisteredClientButTheSenderGetsTheEventOnce) {
  for (std::uint8_t n : {1, 2, 3}) repository_.RegisterClient(Client(n), kServerSink);
  Store(Client(1), kServerSink, 7);
  EXPECT_EQ(Counts(Client(1)), std::vector<std::int32_t>{});
  EXPECT_EQ(Counts(Client(2)), std::vector<std::int32_t>{7});
  EXPECT_EQ(Counts(Client(3)), std::vector<std::int32_t>{7});
  EXPECT_EQ(Counts(Client(2)), std::vector<std::int32_t>{}) << "handed out once";
}

TEST_F(EventRepositoryTest, EventsArriveInTheOrderStored) {
  repository_.RegisterClient(Client(2), kServerSink);
  Store(Client(1), kServerSink, 1);
  Store(Client(1), kServerSink, 2);
  EXPECT_EQ(Counts(Client(2)), (std::vector<std::int32_t>{1, 2}));
}

TEST_F(EventRepositoryTest, OnlyClientsOfTheEventsSinkGetIt) {
  repository_.RegisterClient(Client(2), kMonitorSink);
  // The registration text is a comma-separated list; spaces around names and letter case are
  // ignored.
  repository_.RegisterClient(Client(3), "vexserverevent , VexMonitorEvent");
  Store(Client(1), kServerSink, 5);
  EXPECT_EQ(Counts(Client(2)), std::vector<std::int32_t>{});
  EXPECT_EQ(Counts(Client(3)), std::vector<std::int32_t>{5}) << "sink names ignore case";
}

TEST_F(EventRepositoryTest, UnregisteredAndUnknownClientsGetNothing) {
  repository_.RegisterClient(Client(2), "VexServerEvent,VexMonitorEvent");
  // Unregistering one sink keeps the client's other sink. The empty sink text at the second
  // unregistration removes every sink. Client 9 never registered and gets an empty list rather
  // than an error.
  repository_.UnregisterClient(Client(2), kServerSink);
  Store(Client(1), kServerSink, 1);
  Store(Client(1), kMonitorSink, 2);
  EXPECT_EQ(Counts(Client(2)), std::vector<std::int32_t>{2}) << "still registered for the other sink";
  repository_.UnregisterClient(Client(2), "");
  Store(Client(1), kMonitorSink, 3);
  EXPECT_EQ(Counts(Client(2)), std::vector<std::int32_t>{});
  EXPECT_EQ(Counts(Client(9)), std::vector<std::int32_t>{});
}

// Nothing is held back for clients that register later; an event stored with no receivers is gone.
TEST_F(EventRepositoryTest, AnEventWithoutClientsIsDropped) {
  Store(Client(1), kServerSink, 1);
  repository_.RegisterClient(Client(2), kServerSink);
  EXPECT_EQ(Counts(Client(2)), std::vector<std::int32_t>{});
}

// With room for three events, storing 1 to 5 drops 1 and then 2, and leaves 3, 4 and 5 in order.
TEST_F(EventRepositoryTest, AFullQueueDropsItsOldestEvent) {
  repository_.RegisterClient(Client(2), kServerSink);
  for (std::int32_t count = 1; count <= 5; ++count) Store(Client(1), kServerSink, count);
  EXPECT_EQ(Counts(Client(2)), (std::vector<std::int32_t>{3, 4, 5}));
}

// Both clients register at 0 s. At 50 s client 3 fetches. At 70 s client 2 has been idle for 70 s,
// more than the 60 s limit, so it has expired. Client 3 has been idle only 20 s, so the event
// stored then reaches client 3 alone.
TEST_F(EventRepositoryTest, ARegistrationWithoutFetchesExpires) {
  repository_.RegisterClient(Client(2), kServerSink);
  repository_.RegisterClient(Client(3), kServerSink);
  now_ += 50s;
  Counts(Client(3));  // a fetch keeps the registration alive
  now_ += 20s;
  Store(Client(1), kServerSink, 1);
  EXPECT_EQ(Counts(Client(2)), std::vector<std::int32_t>{});
  EXPECT_EQ(Counts(Client(3)), std::vector<std::int32_t>{1});
}

TEST_F(EventRepositoryTest, SessionListChoosesTheReceivers) {
  for (std::uint8_t n : {1, 2, 3}) repository_.RegisterClient(Client(n), kServerSink);
  // The session list is the text form of one client id, naming client 2.
  const std::string list = lib::ClientIdText(Client(2));
  repository_.StoreEvent(Client(1), Event(kServerSink, 1), true, false, list);
  EXPECT_EQ(Counts(Client(2)), std::vector<std::int32_t>{1}) << "only the listed session";
  EXPECT_EQ(Counts(Client(3)), std::vector<std::int32_t>{});
  // With the flags reversed, the sender gets the event and the listed client is the only one left
  // out.
  repository_.StoreEvent(Client(1), Event(kServerSink, 2), false, true, list);
  EXPECT_EQ(Counts(Client(1)), std::vector<std::int32_t>{2}) << "the sender, not excluded";
  EXPECT_EQ(Counts(Client(2)), std::vector<std::int32_t>{}) << "listed and excluded";
  EXPECT_EQ(Counts(Client(3)), std::vector<std::int32_t>{2});
}

// The text " , " names no sink, so the registration is refused. Clients 1 to 4 fill max_clients,
// so a fifth client is refused. Client 4 adding a sink is not a new client, so it is accepted. At
// 61 s all four have been idle longer than 60 s, which leaves room for client 5.
TEST_F(EventRepositoryTest, RefusesRegistrationsItCannotKeep) {
  EXPECT_THROW(repository_.RegisterClient(Client(1), " , "), rpc::Error);
  for (std::uint8_t n : {1, 2, 3, 4}) repository_.RegisterClient(Client(n), kServerSink);
  EXPECT_THROW(repository_.RegisterClient(Client(5), kServerSink), rpc::Error);
  repository_.RegisterClient(Client(4), kMonitorSink);  // a known client may add sinks
  now_ += 61s;
  repository_.RegisterClient(Client(5), kServerSink);  // room again once the others expired
}

// The three bytes are not a message, so StoreEvent throws and the registered client gets nothing.
TEST_F(EventRepositoryTest, RefusesAnEventThatIsNoMessage) {
  repository_.RegisterClient(Client(2), kServerSink);
  EXPECT_THROW(repository_.StoreEvent(Client(1), rpc::Bytes{1, 2, 3}, true, false, ""), rpc::Error);
  EXPECT_EQ(Counts(Client(2)), std::vector<std::int32_t>{});
}

}  // namespace
}  // namespace vex::dispatch
