// The server library loaded into the client's process, as the desktop client's library channel
// loads it from its own folder.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>
#include <vector>

#include "platform/rpc/errors.h"
#include "platform/rpc/library_channel.h"
#include "platform/settings/tests/temp_folder.h"
#include "vexlib/proxy.h"
#include "vexlib/registry.h"

namespace vex::server {
namespace {

using vex::testing::TempFolder;

// Prefixes the message with a 4-byte little-endian length; the length is passed apart from the
// message so tests can declare one that differs from its size, such as -1, which becomes bytes FF
// FF FF FF, or 300, which becomes 2C 01 00 00.
std::vector<std::uint8_t> Block(const rpc::Bytes& message, std::int32_t length) {
  std::vector<std::uint8_t> block;
  block.reserve(4 + message.size());
  for (int i = 0; i < 4; ++i) block.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(length) >> (8 * i)));
  block.insert(block.end(), message.begin(), message.end());
  return block;
}

class InProcess : public ::testing::Test {
 protected:
  InProcess() {
    // A copy of its own, so that this library instance and its folder are this test's.
    std::filesystem::copy_file(VEX_TEST_LIBRARY, library_file_);
  }

  // Calls DLLProcessMessage directly with `block`; the answer's length field and message.
  std::pair<std::int32_t, rpc::Bytes> CallDirectly(const std::vector<std::uint8_t>& block) {
    // Opened and closed again on every call; RTLD_LOCAL keeps its symbols from serving other
    // lookups in the test process.
    void* handle = dlopen(library_file_.c_str(), RTLD_NOW | RTLD_LOCAL);
    EXPECT_NE(handle, nullptr) << dlerror();
    auto process = reinterpret_cast<std::uint8_t* (*)(const std::uint8_t*)>(dlsym(handle, "DLLProcessMessage"));
    auto release = reinterpret_cast<void (*)(std::uint8_t*)>(dlsym(handle, "DLLFreeMessage"));
    // The answer is a block laid out like the request: a 4-byte little-endian length, then that
    // many bytes.
    std::uint8_t* answer = process(block.data());
    std::int32_t length = 0;
    // The inverse of Block's encoding: byte i shifted into bits 8*i.
    for (int i = 0; i < 4; ++i) length |= std::int32_t{answer[i]} << (8 * i);
    rpc::Bytes message(answer + 4, answer + 4 + length);
    // The answer's memory belongs to the library, so it is copied into message first and handed
    // back through DLLFreeMessage before dlclose, while the library's code is still loaded.
    release(answer);
    dlclose(handle);
    return {length, message};
  }

  // Declared before library_file_, whose initialiser takes this folder's path.
  TempFolder folder_;
  const std::string library_file_ = folder_.Path() + "VexServer.so";
};

// All threads share one LibraryChannel, but each builds its own message and proxy.
TEST_F(InProcess, SeveralThreadsCallAtOnce) {
  rpc::LibraryChannel channel(library_file_);
  constexpr int kThreads = 8;
  constexpr int kCallsEach = 50;
  std::vector<int> good(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      rpc::BinaryMessage message(contract::Registry());
      auto proxy = contract::CoVexService::Create(message, channel);
      for (int i = 0; i < kCallsEach; ++i) {
        std::int32_t total = 0;
        contract::TResultCode code{};
        auto range = proxy->GetAppointmentsDA("valid token", t, i, "", 1.5, 2.5, total, code);
        // The test service answers total as t * i and a 16-byte range, so a call counts only if
        // its own arguments come back.
        if (proxy->ServerVersion() == "test service" && total == t * i && range && range->data.size() == 16)
          ++good[t];
      }
    });
  }
  for (auto& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(good[t], kCallsEach) << "thread " << t;
  // start_agent runs only on the first web request, so in-process calls must leave no agent.txt.
  EXPECT_FALSE(std::filesystem::exists(folder_.Path() + "agent.txt")) << "no agent in-process";
}

TEST_F(InProcess, TheRequestBlockIsLeftAsItWas) {
  rpc::BinaryMessage request(contract::Registry());
  request.Initialize(rpc::MessageKind::Request, "VexService", "ServerVersion");
  const std::vector<std::uint8_t> block = Block(request.Finish(), static_cast<std::int32_t>(request.Finish().size()));
  const std::vector<std::uint8_t> before = block;
  auto [length, answer] = CallDirectly(block);
  // Comparing with the copy shows DLLProcessMessage only reads the block it is given.
  EXPECT_EQ(block, before);
  EXPECT_EQ(static_cast<size_t>(length), answer.size());
  rpc::BinaryMessage reply(contract::Registry());
  EXPECT_EQ(reply.Read(answer).ReadString("Result"), "test service");
}

TEST_F(InProcess, AZeroLengthRequestGetsTheServiceDefinition) {
  // A zero length is answered with the XML service description, its length field matching its
  // size.
  auto [length, answer] = CallDirectly(Block({}, 0));
  const std::string text(answer.begin(), answer.end());
  EXPECT_EQ(static_cast<size_t>(length), text.size());
  EXPECT_NE(text.find("<Library Name=\"VexLib\""), std::string::npos);
}

TEST_F(InProcess, ANegativeLengthIsAnsweredWithAnException) {
  // A length of -1 is answered with an exception message rather than a read.
  auto [length, answer] = CallDirectly(Block({}, -1));
  EXPECT_EQ(static_cast<size_t>(length), answer.size());
  EXPECT_TRUE(rpc::IsExceptionMessage(answer));
}

// Through LibraryChannel, the server's exception message is raised on the client as
// rpc::ServerException with the server's text.
TEST_F(InProcess, AServerExceptionIsRaisedOnTheClient) {
  rpc::LibraryChannel channel(library_file_);
  rpc::BinaryMessage message(contract::Registry());
  auto proxy = contract::CoVexService::Create(message, channel);
  try {
    proxy->Diagnose();
    FAIL() << "no exception";
  } catch (const rpc::ServerException& e) {
    EXPECT_EQ(e.ServerMessage(), "unimplemented Diagnose");
  }
}

}  // namespace
}  // namespace vex::server
