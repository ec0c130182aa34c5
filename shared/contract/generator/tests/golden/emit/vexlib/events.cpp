// generated from MiniLib.xml, do not edit
#include "vexlib/events.h"

#include "platform/rpc/errors.h"

namespace vex::contract {

void TMiniEvent_Writer::OnItem(const rpc::ClientId& sender, std::int32_t aCount, const TItem* aItem) {
  rpc::ValueWriter& writer = BeginEvent(kSinkName, "OnItem");
  writer.WriteInteger("aCount", aCount);
  writer.WriteStruct("aItem", aItem);
  Store(sender);
}

void TMiniEvent_Invoker::Invoke_OnItem(rpc::BinaryMessage& message, rpc::EventSink& target) {
  rpc::ValueReader& reader = message.Reader();
  const auto aCount = reader.ReadInteger("aCount");
  const auto aItem = rpc::ReadStructOf<TItem>(reader, "aItem");
  auto* sink = dynamic_cast<IMiniEvent*>(&target);
  if (sink == nullptr) throw rpc::Error("The event target does not implement IMiniEvent");
  sink->OnItem(aCount, aItem.get());
}

bool TMiniEvent_Invoker::Invoke(rpc::BinaryMessage& message, rpc::EventSink& target) {
  if (message.MessageName() == "OnItem") {
    Invoke_OnItem(message, target);
    return true;
  }
  return false;
}

}  // namespace vex::contract
