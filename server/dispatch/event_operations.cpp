/*
 * Parses and answers the three event operations on a binary message and hands the work to the
 * event repository. Invoke reads the client id first for every operation, then branches.
 * GetEventsData drains the client's queue and packs it into one Binary value. RegisterClient and
 * UnregisterClient read the event types and forward them. AddTo gives the catalog the same
 * parameter lists, so SOAP requests can be transcoded into these messages.
 */
#include "server/dispatch/event_operations.h"

#include "platform/rpc/complex_type.h"
#include "platform/rpc/errors.h"
#include "vex/lib/client_id_text.h"
#include "vex/lib/text.h"
#include "vexlib/service.h"

namespace vex::dispatch {
namespace {

constexpr std::string_view kRegister = "RegisterClient";
constexpr std::string_view kUnregister = "UnregisterClient";
constexpr std::string_view kGetEvents = "GetEventsData";

// The client id is the first value of every operation; text that lib::ParseClientId rejects raises
// rpc::Error, which quotes that text.
rpc::ClientId ReadClientId(rpc::ValueReader& reader) {
  std::string text = reader.ReadString("ClientID");
  if (auto id = lib::ParseClientId(text)) return *id;
  throw rpc::Error(lib::Quoted(text) + " is not a client id");
}

void AppendEvent(std::vector<std::uint8_t>& out, const rpc::Bytes& event) {
  const auto length = static_cast<std::uint32_t>(event.size());
  // The length goes out as four bytes, least significant first, using shifts 0, 8, 16 and 24; a
  // 300-byte event is preceded by 2C 01 00 00.
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(length >> shift));
  out.insert(out.end(), event.begin(), event.end());
}

}  // namespace

bool EventOperations::Handles(std::string_view operation) {
  // Exact, case-sensitive match on the operation name.
  return operation == kRegister || operation == kUnregister || operation == kGetEvents;
}

void EventOperations::AddTo(OperationCatalog& catalog) {
  // Every input is declared String; only GetEventsData's Integer result and its Binary output
  // differ.
  auto in = [](const char* name) { return ParameterInfo{name, "String", ParameterFlag::In}; };
  catalog.Add({std::string(kRegister), "", {in("ClientID"), in("EventTypes"), in("aAuthenticationCode")}});
  catalog.Add({std::string(kUnregister), "", {in("ClientID"), in("EventTypes")}});
  catalog.Add({std::string(kGetEvents), "Integer",
               {in("ClientID"), {"EventsData", "Binary", ParameterFlag::Out}}});
}

void EventOperations::Invoke(rpc::BinaryMessage& message) const {
  const std::string operation = message.MessageName();
  rpc::ValueReader& reader = message.Reader();
  const rpc::ClientId client = ReadClientId(reader);
  if (operation == kGetEvents) {
    // Checked before TakeEvents, which empties the queue.
    message.ExpectNoMoreValues();
    std::vector<SharedEvent> events = repository_.TakeEvents(client);
    std::unique_ptr<rpc::Binary> data;
    // With no events the pointer stays null, which is how EventsData is written absent.
    if (!events.empty()) {
      data = std::make_unique<rpc::Binary>();
      for (const SharedEvent& event : events) AppendEvent(data->data, *event);
    }
    // The events and their data are gathered before Initialize reuses the message for the
    // response.
    rpc::ValueWriter& writer =
        message.Initialize(rpc::MessageKind::Response, contract::kServiceName, operation + "Response");
    writer.WriteInteger("Result", static_cast<std::int32_t>(events.size()));
    writer.WriteBinary("EventsData", data.get());
    return;
  }
  const std::string event_types = reader.ReadString("EventTypes");
  if (operation == kRegister) {
    const std::string token = reader.ReadString("aAuthenticationCode");
    message.ExpectNoMoreValues();
    // With no checker set, any token is accepted; a refused token leaves the repository unchanged.
    if (token_checker_ && !token_checker_(token))
      throw rpc::Error("RegisterClient needs a valid session token");
    repository_.RegisterClient(client, event_types);
  } else {
    message.ExpectNoMoreValues();
    repository_.UnregisterClient(client, event_types);
  }
  // Register and unregister answer with a response that carries only its name.
  message.Initialize(rpc::MessageKind::Response, contract::kServiceName, operation + "Response");
}

}  // namespace vex::dispatch
