// generated from MiniLib.xml, do not edit
#include "vexlib/testing/round_trip.h"

#include <array>
#include <memory>

#include "vexlib/testing/samples.h"

namespace vex::contract::testing {
namespace {

void RoundTrip_Ping(IMiniService& service, std::vector<std::string>& failures) {
  const auto result = service.Ping();
  if (!(result == true)) failures.push_back("Ping: Result");
}

void RoundTrip_SaveItem(IMiniService& service, std::vector<std::string>& failures) {
  const auto aToken = SampleText("aToken", 2);
  const std::shared_ptr<TItem> aItem_sent = MakeSampleOf<TItem>(2 + 1);
  const rpc::Bytes aItem_before = Encode(aItem_sent.get());
  std::shared_ptr<TItem> aItem = aItem_sent;
  const std::int32_t aCount_sent = SampleInteger(2, 2);
  std::int32_t aCount = aCount_sent;
  std::int64_t aId = 0;
  const auto result = service.SaveItem(aToken, aItem, aCount, aId);
  if (!(result == TStatus::stFailed)) failures.push_back("SaveItem: Result");
  if (!(aId == std::int64_t{2} << 32)) failures.push_back("SaveItem: aId");
  if (!(aItem != aItem_sent && Encode(aItem.get()) == aItem_before)) failures.push_back("SaveItem: aItem");
  if (!(Encode(aItem_sent.get()) == aItem_before)) failures.push_back("SaveItem: aItem as sent");
  if (!(aCount == aCount_sent + 1)) failures.push_back("SaveItem: aCount");
}

void RoundTrip_GetPicture(IMiniService& service, std::vector<std::string>& failures) {
  const auto aName = SampleText("aName", 4);
  const auto aPicture = SampleBinary(4, 1);
  std::unique_ptr<TTags> aTags = MakeSampleOf<TTags>(900 + 2);
  double aWhen = 0.0;
  const auto result = service.GetPicture(aName, aPicture.get(), aTags, aWhen);
  if (!(Encode(result.get()) == Encode(aPicture.get()))) failures.push_back("GetPicture: Result");
  if (!(aTags == nullptr)) failures.push_back("GetPicture: aTags");
  if (!(aWhen == 4.5)) failures.push_back("GetPicture: aWhen");
}

void RoundTrip_SetOptions(IMiniService& service, std::vector<std::string>& failures) {
  const auto aToken = SampleText("aToken", 5);
  const auto aOptions = MakeSampleOf<TOptions>(5 + 1);
  const auto result = service.SetOptions(aToken, aOptions.get());
  if (!(result == true)) failures.push_back("SetOptions: Result");
}

constexpr std::array<RoundTripCase, 4> kCases{{
    {"Ping", &RoundTrip_Ping},
    {"SaveItem", &RoundTrip_SaveItem},
    {"GetPicture", &RoundTrip_GetPicture},
    {"SetOptions", &RoundTrip_SetOptions},
}};

}  // namespace

std::span<const RoundTripCase> RoundTripCases() { return kCases; }

}  // namespace vex::contract::testing
