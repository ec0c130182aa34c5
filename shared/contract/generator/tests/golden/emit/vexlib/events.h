// generated from MiniLib.xml, do not edit
// Event sinks. A client's handler object implements the sink interface; the sink's
// invoker reads an event message and calls it (objects read are freed after the call,
// so a handler copies what it keeps). On the server the sink's writer builds the event
// message and stores it in the event repository, which queues it for every registered
// session but the sender's (the writer's settings as made).
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/rpc/event_invoker.h"
#include "platform/rpc/event_writer.h"
#include "vexlib/types.h"

namespace vex::contract {

// Tells "clients" about items
class IMiniEvent : public virtual rpc::EventSink {
 public:
  virtual void OnItem(std::int32_t aCount, const TItem* aItem) = 0;
};

class TMiniEvent_Writer final : public rpc::EventWriterBase {
 public:
  static constexpr std::string_view kSinkName = "MiniEvent";
  static constexpr std::string_view kSinkGuid = "{55555555-6666-7777-8888-999999999999}";
  using EventWriterBase::EventWriterBase;
  void OnItem(const rpc::ClientId& sender, std::int32_t aCount, const TItem* aItem);
};

class TMiniEvent_Invoker final : public rpc::EventInvokerBase {
 public:
  bool Invoke(rpc::BinaryMessage& message, rpc::EventSink& target) override;
  static void Invoke_OnItem(rpc::BinaryMessage& message, rpc::EventSink& target);
};

}  // namespace vex::contract
