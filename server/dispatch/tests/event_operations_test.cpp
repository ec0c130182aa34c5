// The event operations as a client's event thread uses them: register, fetch, unregister.
#include "server/dispatch/event_operations.h"

#include <gtest/gtest.h>

#include "vex/lib/client_id_text.h"
#include "server/dispatch/tests/dispatch_fixture.h"
#include "vexlib/events.h"

namespace vex::dispatch::testing {
namespace {

// Only the first byte is set and the rest stays zero, so Client(1), Client(2) and Client(3) are
// three different ids.
rpc::ClientId Client(std::uint8_t n) {
  rpc::ClientId id{};
  id[0] = n;
  return id;
}

class EventOperationsTest : public DispatchTest {
 protected:
  // The token checker accepts only the exact text "valid token", so a registration with any other
  // token is answered with an exception.
  EventOperationsTest()
      : DispatchTest([](std::string_view token) { return token == "valid token"; }) {}

  // Names the client by its text form and registers it for the one sink VexServerEvent; the
  // default token passes the fixture's checker.
  rpc::Bytes Register(const rpc::ClientId& client, const char* token = "valid token") {
    return Request("VexService", "RegisterClient", [&](rpc::ValueWriter& values) {
      values.WriteString("ClientID", lib::ClientIdText(client));
      values.WriteString("EventTypes", "VexServerEvent");
      values.WriteString("aAuthenticationCode", token);
    });
  }
  // Unlike Register, this request carries no token.
  rpc::Bytes Unregister(const rpc::ClientId& client) {
    return Request("VexService", "UnregisterClient", [&](rpc::ValueWriter& values) {
      values.WriteString("ClientID", lib::ClientIdText(client));
      values.WriteString("EventTypes", "VexServerEvent");
    });
  }
  // The new-message counts of the client's queued events.
  std::vector<std::int32_t> Fetch(const rpc::ClientId& client) {
    // Each record in EventsData is a 4-byte length followed by that many bytes of one event
    // message. The loop reads records until the data ends. Result must equal the number of
    // records, and the data is absent exactly when Result is zero.
    rpc::BinaryMessage answer(contract::Registry());
    rpc::ValueReader& values = answer.Read(Answer(Request("VexService", "GetEventsData", [&](rpc::ValueWriter& v) {
      v.WriteString("ClientID", lib::ClientIdText(client));
    })));
    const std::int32_t count = values.ReadInteger("Result");
    std::unique_ptr<rpc::Binary> data = values.ReadBinary("EventsData");
    EXPECT_EQ(data == nullptr, count == 0);
    std::vector<std::int32_t> counts;
    for (size_t pos = 0; data && pos < data->data.size();) {
      std::uint32_t length = 0;
      // The length is read least significant byte first: bytes 0x05 0x01 0x00 0x00 give 5 + 256 =
      // 261.
      for (int i = 0; i < 4; ++i) length |= std::uint32_t{data->data[pos + i]} << (8 * i);
      rpc::BinaryMessage event(contract::Registry());
      rpc::ByteView bytes(data->data.data() + pos + 4, length);
      // Each record is read as a message of its own, and the test keeps only its aNewMessageCount
      // value.
      counts.push_back(event.Read(bytes).ReadInteger("aNewMessageCount"));
      EXPECT_EQ(event.InterfaceName(), "VexServerEvent");
      pos += 4 + length;
    }
    EXPECT_EQ(counts.size(), static_cast<size_t>(count));
    return counts;
  }
  // Goes through the dispatch's own event writer for the server sink, as a service would, so the
  // events reach every client registered for that sink except `sender`.
  void RaiseNewMessages(const rpc::ClientId& sender, std::int32_t count) {
    auto writer = dispatch_.Events().CreateWriter(contract::TVexServerEvent_Writer::kSinkGuid);
    static_cast<contract::TVexServerEvent_Writer&>(*writer).OnNewMessages(sender, count);
  }
};

// Client 1 raises both events, so it gets none of them. Clients 2 and 3 each get both, in the
// order raised. A second fetch by client 3 comes back empty because a fetch empties the queue.
TEST_F(EventOperationsTest, EveryRegisteredClientButTheSenderFetchesTheEventOnce) {
  for (std::uint8_t n : {1, 2, 3}) EXPECT_FALSE(Process(Register(Client(n))).is_exception);
  RaiseNewMessages(Client(1), 4);
  RaiseNewMessages(Client(1), 6);
  EXPECT_EQ(Fetch(Client(1)), std::vector<std::int32_t>{});
  EXPECT_EQ(Fetch(Client(2)), (std::vector<std::int32_t>{4, 6}));
  EXPECT_EQ(Fetch(Client(3)), (std::vector<std::int32_t>{4, 6}));
  EXPECT_EQ(Fetch(Client(3)), std::vector<std::int32_t>{});
  EXPECT_TRUE(made_.empty()) << "the event operations need no service object";
}

// The unregistration happens before the event is raised, so client 2 has nothing queued.
TEST_F(EventOperationsTest, AnUnregisteredClientGetsNothing) {
  Process(Register(Client(2)));
  EXPECT_FALSE(Process(Unregister(Client(2))).is_exception);
  RaiseNewMessages(Client(1), 4);
  EXPECT_EQ(Fetch(Client(2)), std::vector<std::int32_t>{});
}

// The refused registration leaves client 2 unknown, so the event raised afterwards does not reach
// it.
TEST_F(EventOperationsTest, RegisteringNeedsAValidSessionToken) {
  EXPECT_EQ(ExceptionText(Register(Client(2), "forged")), "RegisterClient needs a valid session token");
  RaiseNewMessages(Client(1), 4);
  EXPECT_EQ(Fetch(Client(2)), std::vector<std::int32_t>{});
}

// The text "client 7" is not in GUID form, so the request is refused while being read, and the
// answer quotes the text back.
TEST_F(EventOperationsTest, AClientIdThatIsNoGuidIsRefused) {
  rpc::Bytes request = Request("VexService", "GetEventsData",
                               [](rpc::ValueWriter& v) { v.WriteString("ClientID", "client 7"); });
  EXPECT_EQ(ExceptionText(request), "\"client 7\" is not a client id");
}

}  // namespace
}  // namespace vex::dispatch::testing
