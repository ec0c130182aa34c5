// generated from MiniLib.xml, do not edit
#include "vexlib/server.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/rpc/errors.h"

namespace vex::contract {
namespace {

[[noreturn]] void Unimplemented(std::string_view operation) {
  throw rpc::Error("unimplemented " + std::string(operation));
}

void Invoke_Ping(IMiniService& service, rpc::BinaryMessage& message, const SessionCheck&) {
  message.ExpectNoMoreValues();
  const auto result = service.Ping();
  rpc::ValueWriter& writer = message.Initialize(rpc::MessageKind::Response, kServiceName, "PingResponse");
  writer.WriteBoolean("Result", result);
}

void Invoke_SaveItem(IMiniService& service, rpc::BinaryMessage& message, const SessionCheck& admits) {
  rpc::ValueReader& values = message.Reader();
  const auto aToken = values.ReadString("aToken");
  const bool admitted = !admits || admits(aToken);
  rpc::ValueReader& reader = admitted ? values : rpc::AbsentValues();
  std::shared_ptr<TItem> aItem = rpc::ReadStructOf<TItem>(reader, "aItem");
  auto aCount = reader.ReadInteger("aCount");
  std::int64_t aId = 0;
  if (admitted) message.ExpectNoMoreValues();
  const auto result = service.SaveItem(aToken, aItem, aCount, aId);
  rpc::ValueWriter& writer = message.Initialize(rpc::MessageKind::Response, kServiceName, "SaveItemResponse");
  rpc::WriteEnumValue(writer, "Result", result);
  writer.WriteStruct("aItem", aItem.get());
  writer.WriteInteger("aCount", aCount);
  writer.WriteInt64("aId", aId);
}

void Invoke_GetPicture(IMiniService& service, rpc::BinaryMessage& message, const SessionCheck&) {
  rpc::ValueReader& reader = message.Reader();
  const auto aName = reader.ReadString("aName");
  auto aPicture = reader.ReadBinary("aPicture");
  std::unique_ptr<TTags> aTags;
  double aWhen = 0.0;
  message.ExpectNoMoreValues();
  const auto result = service.GetPicture(aName, aPicture.get(), aTags, aWhen);
  // The request's objects go before the answer is written: a large call holds one at a time.
  aPicture.reset();
  rpc::ValueWriter& writer = message.Initialize(rpc::MessageKind::Response, kServiceName, "GetPictureResponse");
  writer.WriteBinary("Result", result.get());
  writer.WriteArray("aTags", aTags.get());
  writer.WriteDateTime("aWhen", aWhen);
}

void Invoke_SetOptions(IMiniService& service, rpc::BinaryMessage& message, const SessionCheck& admits) {
  rpc::ValueReader& values = message.Reader();
  const auto aToken = values.ReadString("aToken");
  const bool admitted = !admits || admits(aToken);
  rpc::ValueReader& reader = admitted ? values : rpc::AbsentValues();
  auto aOptions = rpc::ReadStructOf<TOptions>(reader, "aOptions");
  if (admitted) message.ExpectNoMoreValues();
  const auto result = service.SetOptions(aToken, aOptions.get());
  // The request's objects go before the answer is written: a large call holds one at a time.
  aOptions.reset();
  rpc::ValueWriter& writer = message.Initialize(rpc::MessageKind::Response, kServiceName, "SetOptionsResponse");
  writer.WriteBoolean("Result", result);
}

struct Entry {
  std::string_view name;
  TMiniService_Invoker::Invoker invoker;
  bool takes_session;
};

// Sorted by name for binary search.
constexpr std::array<Entry, 4> kInvokers{{
    {"GetPicture", &Invoke_GetPicture, false},
    {"Ping", &Invoke_Ping, false},
    {"SaveItem", &Invoke_SaveItem, true},
    {"SetOptions", &Invoke_SetOptions, true},
}};

const Entry* FindEntry(std::string_view operation) {
  const auto it = std::lower_bound(kInvokers.begin(), kInvokers.end(), operation,
                                   [](const Entry& e, std::string_view n) { return e.name < n; });
  return it != kInvokers.end() && it->name == operation ? &*it : nullptr;
}

}  // namespace

bool MiniServiceBase::Ping() {
  return Serve(OperationName<bool()>{"Ping"});
}

TStatus MiniServiceBase::SaveItem(const std::string& aToken, std::shared_ptr<TItem>& aItem, std::int32_t& aCount, std::int64_t& aId) {
  return Serve(OperationName<TStatus(const std::string&, std::shared_ptr<TItem>&, std::int32_t&, std::int64_t&)>{"SaveItem"}, aToken, aItem, aCount, aId);
}

std::unique_ptr<rpc::Binary> MiniServiceBase::GetPicture(const std::string& aName, const rpc::Binary* aPicture, std::unique_ptr<TTags>& aTags, double& aWhen) {
  return Serve(OperationName<std::unique_ptr<rpc::Binary>(const std::string&, const rpc::Binary*, std::unique_ptr<TTags>&, double&)>{"GetPicture"}, aName, aPicture, aTags, aWhen);
}

bool MiniServiceBase::SetOptions(const std::string& aToken, const TOptions* aOptions) {
  return Serve(OperationName<bool(const std::string&, const TOptions*)>{"SetOptions"}, aToken, aOptions);
}

bool MiniServiceBase::Serve(OperationName<bool()> operation) {
  Unimplemented(operation.name);
}

TStatus MiniServiceBase::Serve(OperationName<TStatus(const std::string&, std::shared_ptr<TItem>&, std::int32_t&, std::int64_t&)> operation, const std::string&, std::shared_ptr<TItem>&, std::int32_t&, std::int64_t&) {
  Unimplemented(operation.name);
}

std::unique_ptr<rpc::Binary> MiniServiceBase::Serve(OperationName<std::unique_ptr<rpc::Binary>(const std::string&, const rpc::Binary*, std::unique_ptr<TTags>&, double&)> operation, const std::string&, const rpc::Binary*, std::unique_ptr<TTags>&, double&) {
  Unimplemented(operation.name);
}

bool MiniServiceBase::Serve(OperationName<bool(const std::string&, const TOptions*)> operation, const std::string&, const TOptions*) {
  Unimplemented(operation.name);
}

TMiniService_Invoker::Invoker TMiniService_Invoker::Find(std::string_view operation) {
  const Entry* entry = FindEntry(operation);
  return entry != nullptr ? entry->invoker : nullptr;
}

bool TMiniService_Invoker::TakesSession(std::string_view operation) {
  const Entry* entry = FindEntry(operation);
  return entry != nullptr && entry->takes_session;
}

void TMiniService_Invoker::Invoke(IMiniService& service, rpc::BinaryMessage& message, const SessionCheck& admits) {
  const Invoker invoker = Find(message.MessageName());
  if (invoker == nullptr)
    throw rpc::Error("Unknown method " + message.MessageName() + " for interface " + std::string(kServiceName));
  invoker(service, message, admits);
}

}  // namespace vex::contract
