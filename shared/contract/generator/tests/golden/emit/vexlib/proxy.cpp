// generated from MiniLib.xml, do not edit
#include "vexlib/proxy.h"

namespace vex::contract {

TMiniService_Proxy::TMiniService_Proxy(rpc::BinaryMessage& message, rpc::Channel& channel)
    : ProxyBase(message, channel, std::string(kServiceName)) {}

std::unique_ptr<IMiniService> CoMiniService::Create(rpc::BinaryMessage& message, rpc::Channel& channel) {
  return std::make_unique<TMiniService_Proxy>(message, channel);
}

bool TMiniService_Proxy::Ping() {
  BeginCall("Ping");
  rpc::ValueReader& call_reader = Exchange();
  auto call_result = call_reader.ReadBoolean("Result");
  return call_result;
}

TStatus TMiniService_Proxy::SaveItem(const std::string& aToken, std::shared_ptr<TItem>& aItem, std::int32_t& aCount, std::int64_t& aId) {
  rpc::ValueWriter& call_writer = BeginCall("SaveItem");
  call_writer.WriteString("aToken", aToken);
  call_writer.WriteStruct("aItem", aItem.get());
  call_writer.WriteInteger("aCount", aCount);
  rpc::ValueReader& call_reader = Exchange();
  auto call_result = rpc::ReadEnumValue<TStatus>(call_reader, "Result");
  auto aItem_read = rpc::ReadStructOf<TItem>(call_reader, "aItem");
  auto aCount_read = call_reader.ReadInteger("aCount");
  auto aId_read = call_reader.ReadInt64("aId");
  if (aItem_read) aItem = std::move(aItem_read);
  aCount = std::move(aCount_read);
  aId = std::move(aId_read);
  return call_result;
}

std::unique_ptr<rpc::Binary> TMiniService_Proxy::GetPicture(const std::string& aName, const rpc::Binary* aPicture, std::unique_ptr<TTags>& aTags, double& aWhen) {
  aTags.reset();
  rpc::ValueWriter& call_writer = BeginCall("GetPicture");
  call_writer.WriteString("aName", aName);
  call_writer.WriteBinary("aPicture", aPicture);
  rpc::ValueReader& call_reader = Exchange();
  auto call_result = call_reader.ReadBinary("Result");
  auto aTags_read = rpc::ReadArrayOf<TTags>(call_reader, "aTags");
  auto aWhen_read = call_reader.ReadDateTime("aWhen");
  aTags = std::move(aTags_read);
  aWhen = std::move(aWhen_read);
  return call_result;
}

bool TMiniService_Proxy::SetOptions(const std::string& aToken, const TOptions* aOptions) {
  rpc::ValueWriter& call_writer = BeginCall("SetOptions");
  call_writer.WriteString("aToken", aToken);
  call_writer.WriteStruct("aOptions", aOptions);
  rpc::ValueReader& call_reader = Exchange();
  auto call_result = call_reader.ReadBoolean("Result");
  return call_result;
}

}  // namespace vex::contract
