// Serializer and zlib throughput on a large machine audit, and round trips per second of a
// trivial operation through proxy, in-memory channel, invoker and service.
#include <benchmark/benchmark.h>

#include "platform/rpc/binary_reader.h"
#include "platform/rpc/binary_writer.h"
#include "platform/rpc/in_memory_channel.h"
#include "platform/rpc/zlib_codec.h"
#include "shared/contract/testing/serve_request.h"
#include "vexlib/testing/echo_service.h"
#include "vexlib/vexlib.h"

namespace vex::contract {
namespace {

// Deterministic text that varies like a real inventory: names from a vocabulary, ids and
// versions from a fixed pseudo-random sequence, so zlib sees realistic redundancy.
class TextSource {
 public:
  // Advances a linear congruential generator whose arithmetic wraps modulo 2^32 through unsigned
  // overflow, and returns the top 24 bits, because the low bits of such a generator repeat with
  // short periods.
  std::uint32_t Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return state_ >> 8;
  }
  std::string Word() {
    static constexpr const char* kWords[] = {
        "Microsoft", "Visual", "C++", "Redistributable", "Runtime", "Update", "Security", "Office", "Adobe",
        "Acrobat", "Reader", "Driver", "Intel(R)", "Graphics", "Management", "Engine", "Interface", "Realtek",
        "Audio", "Java", "SE", "Development", "Kit", "Python", "Launcher", "Git", "Chrome", "Firefox", "Zoom",
        "Teams", "OneDrive", "Language", "Pack", "Toolkit", "Service", "Agent", "Client", "Host", "Controller"};
    // Picks a vocabulary entry by the value modulo the vocabulary size, so repeated words give
    // zlib the redundancy of real product names.
    return kWords[Next() % std::size(kWords)];
  }
  std::string Name(int words) {
    std::string name = Word();
    for (int i = 1; i < words; ++i) name += " " + Word();
    return name;
  }
  std::string Hex(int digits) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (int i = 0; i < digits; ++i) text += kDigits[Next() % 16];
    return text;
  }
  // Hex groups of 8-4-4-4-12 digits in braces, 38 characters in all.
  std::string Guid() { return "{" + Hex(8) + "-" + Hex(4) + "-" + Hex(4) + "-" + Hex(4) + "-" + Hex(12) + "}"; }
  std::string Version() {
    // Major 0 to 19, minor 0 to 9, build 0 to 29999.
    return std::to_string(Next() % 20) + "." + std::to_string(Next() % 10) + "." + std::to_string(Next() % 30000);
  }
  std::string Date() {
    // The literal "-0" and "-1" prefixes keep every date valid: month 1 to 9 becomes 01 to 09 and
    // day 0 to 9 becomes 10 to 19, so the third value 4 gives day 14.
    return std::to_string(2015 + Next() % 9) + "-0" + std::to_string(1 + Next() % 9) + "-1" + std::to_string(Next() % 10);
  }

 private:
  // A fixed seed makes every TextSource give the same sequence, so each benchmark run encodes
  // identical data.
  std::uint32_t state_ = 12345;
};

// 1,500 software installs and 300 devices.
std::unique_ptr<TMachineAudit> LargeAudit() {
  // Each call starts a new TextSource, so repeated calls build the same audit, and sizes measured
  // in setup match the data that is timed.
  TextSource text;
  auto audit = std::make_unique<TMachineAudit>();
  audit->MachineName = "WS-ACCOUNTING-042";
  audit->RemoteName = "10.20.30.42";
  audit->AuditMethod = TAuditMethod::tamTCPIP;
  // Sixteen shifted left by 30 is 17,179,869,184 bytes (16 GiB), which needs the 64-bit operand to
  // avoid overflow.
  audit->TotalPhysicalMemory = std::int64_t{16} << 30;
  audit->OperatingSystem->Description = "Microsoft Windows 10 Enterprise";
  for (int i = 0; i < 1500; ++i) {
    TSoftwareInstall& install = audit->Software->Add();
    install.WmiId = text.Guid();
    install.Description = text.Name(4);
    install.Publisher = text.Name(2);
    install.SpecificVersion = text.Version();
    install.InstallDate = text.Date();
    install.HelpLink = "https://support.example.com/" + text.Hex(6);
    // Takes one more value from the sequence, so about half of the installs are marked MSI.
    install.IsMSI = text.Next() % 2 == 0;
  }
  for (int i = 0; i < 300; ++i) {
    TPNPDevice& device = audit->PNPDevices->Add();
    device.WmiId = "PCI\\VEN_" + text.Hex(4) + "&DEV_" + text.Hex(4) + "&SUBSYS_" + text.Hex(8) + "\\3&" + text.Hex(8);
    device.Description = text.Name(3);
    device.Make = text.Name(2);
    device.DeviceType = "qmPNPDevices";
    device.InstallDate = text.Date();
  }
  return audit;
}

// Serializes outside any timed loop, giving the reference size and the bytes that the decode and
// compress benchmarks reuse.
rpc::Bytes Encode(const TMachineAudit& audit) {
  rpc::Bytes out;
  rpc::BinaryWriter writer(out);
  writer.WriteStruct("Audit", &audit);
  return out;
}

// Into a new message each time, as a server answers each request with a new one.
void BM_EncodeAudit(benchmark::State& state) {
  const auto audit = LargeAudit();
  // Throughput counts only the audit struct as Encode writes it, not whatever Initialize adds for
  // the kind, service and method.
  const std::size_t size = Encode(*audit).size();
  for (auto _ : state) {
    // Building the message inside the loop includes its allocation in each timed iteration.
    rpc::BinaryMessage message(Registry());
    message.Initialize(rpc::MessageKind::Request, "VexService", "SaveAudit").WriteStruct("Audit", audit.get());
    benchmark::DoNotOptimize(&message);
  }
  // For example, 200 iterations of a 1,000,000-byte audit report 200,000,000 bytes processed.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
  state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_EncodeAudit);

void BM_DecodeAudit(benchmark::State& state) {
  const rpc::Bytes bytes = Encode(*LargeAudit());
  for (auto _ : state) {
    // A fresh reader each iteration starts again at the first byte, because reading moves its
    // position.
    rpc::BinaryReader reader(bytes, Registry(), {});
    benchmark::DoNotOptimize(reader.ReadStruct("Audit", TMachineAudit::kType));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeAudit);

void BM_CompressAudit(benchmark::State& state) {
  const rpc::Bytes bytes = Encode(*LargeAudit());
  // Holds the size from the last iteration, which is the same every time because the input never
  // changes.
  std::size_t size = 0;
  for (auto _ : state) {
    const rpc::Bytes packed = rpc::Compress(bytes);
    size = packed.size();
    benchmark::DoNotOptimize(packed.data());
  }
  // Throughput is measured in uncompressed input bytes, so it compares directly with the
  // decompress rate.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
  state.counters["compressed_bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_CompressAudit);

void BM_DecompressAudit(benchmark::State& state) {
  const rpc::Bytes bytes = Encode(*LargeAudit());
  const rpc::Bytes packed = rpc::Compress(bytes);
  // Decompress is given the original length as the expected output size; the rate counts
  // uncompressed bytes, as compression does.
  for (auto _ : state) benchmark::DoNotOptimize(rpc::Decompress(packed, bytes.size()).data());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecompressAudit);

void BM_TrivialCallRoundTrip(benchmark::State& state) {
  testing::EchoService echo;
  // The channel hands each request's bytes to ServeRequest on the echo service, so a round trip
  // covers encoding, dispatch, the service call and decoding of the reply, with no network; echo
  // is declared first so it outlives the channel that captures it.
  rpc::InMemoryChannel channel([&echo](rpc::ByteView request) { return testing::ServeRequest(echo, request); });
  rpc::BinaryMessage message(Registry());
  // The proxy reuses this one message for every call.
  const auto proxy = CoVexService::Create(message, channel);
  for (auto _ : state) benchmark::DoNotOptimize(proxy->CheckMail("0123456789012345678901234567890123456789012345"));
  // One item per call, so items per second is calls per second.
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_TrivialCallRoundTrip);

}  // namespace
}  // namespace vex::contract
