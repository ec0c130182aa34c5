/*
 * Registers a test client for one event sink and then drains its queue. The constructor sends
 * RegisterClient under the given id, and Poll sends GetEventsData, splits the returned blob into
 * length-prefixed event messages and hands each to the invoker. Both use the one ServiceClient's
 * message, so the constructor must have set the id that Poll reads back from it.
 */
#include "server/service/tests/support/event_client.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "vex/lib/client_id_text.h"

namespace vex::service::testing {

EventClient::EventClient(const std::string& url, const rpc::ClientId& id, std::string_view sink_name,
                         const std::string& token)
    : client_(url) {
  // Setting the id on the shared message makes the proxy's later calls go out under it too.
  rpc::BinaryMessage& message = client_.message;
  message.SetClient(id);
  rpc::ValueWriter& values = message.Initialize(rpc::MessageKind::Request, contract::kServiceName, "RegisterClient");
  values.WriteString("ClientID", lib::ClientIdText(id));
  values.WriteString("EventTypes", sink_name);
  values.WriteString("aAuthenticationCode", token);
  // EXPECT_NO_THROW records a refusal as a test failure but lets construction finish.
  EXPECT_NO_THROW(message.Read(client_.channel.Dispatch(message.Finish())));
}

int EventClient::Poll(rpc::EventInvokerBase& invoker, rpc::EventSink& target) {
  rpc::BinaryMessage& message = client_.message;
  message.Initialize(rpc::MessageKind::Request, contract::kServiceName, "GetEventsData")
      .WriteString("ClientID", lib::ClientIdText(message.Client()));
  rpc::ValueReader& answer = message.Read(client_.channel.Dispatch(message.Finish()));
  // The server's Result is returned as is; it is not recounted from the decoded events.
  const std::int32_t count = answer.ReadInteger("Result");
  const std::unique_ptr<rpc::Binary> data = answer.ReadBinary("EventsData");
  // Each event: a 4-byte little-endian length, then the event message.
  for (std::size_t at = 0; data && at + 4 <= data->data.size();) {
    std::uint32_t length = 0;
    // Bytes 10 00 00 00 give length 16.
    for (int i = 0; i < 4; ++i) length |= std::uint32_t{data->data[at + i]} << (8 * i);
    // The loop keeps at + 4 within the size, so this subtraction does not wrap.
    if (length > data->data.size() - at - 4) throw std::runtime_error("The events answer is cut short");
    rpc::BinaryMessage event(message.Registry());
    event.Read(rpc::ByteView(data->data.data() + at + 4, length));
    invoker.Invoke(event, target);
    at += 4 + length;
  }
  return count;
}

}  // namespace vex::service::testing
