// A server library for the host's tests: echoes each request back, describing what reached it.
// Path info "/fail" answers the error status without writing an answer; "/small" takes a body of
// at most 1 KiB, judged once its first 4 bytes are there, and carries no session (every other
// path carries one, held by 1, or by n for "/user<n>"); "/undecided" carries none and is never
// judged, and its answer tells in "X-Judged-Bytes" how many body bytes the host showed the library
// in all; "/slow" writes the file "slow" into the data folder and echoes after a second; "/hang"
// writes the file "hanging" and echoes after a minute.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "platform/host/extension_abi.h"

namespace {
std::atomic<int> calls{0};
std::atomic<std::uint64_t> undecided_bytes{0};
std::string data_folder;
std::uint64_t max_request_bytes = 0;
}  // namespace

extern "C" {

__attribute__((visibility("default"))) int GetExtensionVersion(VexExtensionVersion* version) {
  version->abi_version = VEX_EXTENSION_ABI_VERSION;
  std::strcpy(version->description, "echo extension");
  data_folder = version->data_folder;
  max_request_bytes = version->max_request_bytes;
  return 1;
}

__attribute__((visibility("default"))) uint64_t HttpRequestLimit(const char* path_info, const void*, uint64_t length,
                                                                  uint64_t* session_holder) {
  *session_holder = 0;
  if (std::strcmp(path_info, "/undecided") == 0) {
    undecided_bytes += length;
    return 0;
  }
  if (std::strcmp(path_info, "/small") == 0) return length < 4 ? 0 : 1024;
  *session_holder = std::strncmp(path_info, "/user", 5) == 0 ? std::strtoull(path_info + 5, nullptr, 10) : 1;
  return 0;
}

__attribute__((visibility("default"))) uint32_t HttpExtensionProc(VexExtensionControlBlock* ecb) {
  ++calls;
  if (std::strcmp(ecb->path_info, "/fail") == 0) return VEX_EXTENSION_STATUS_ERROR;
  if (std::strcmp(ecb->path_info, "/slow") == 0) {
    std::ofstream(data_folder + "/slow") << "yes";
    std::this_thread::sleep_for(std::chrono::seconds(1));
  }
  if (std::strcmp(ecb->path_info, "/hang") == 0) {
    std::ofstream(data_folder + "/hanging") << "yes";
    std::this_thread::sleep_for(std::chrono::minutes(1));
  }
  std::string headers = std::string("Content-Type: ") + ecb->content_type +
                        "\r\nX-Path-Info: " + ecb->path_info + "\r\nX-Query: " + ecb->query +
                        "\r\nX-Remote: " + ecb->remote_address + "\r\nX-Calls: " +
                        std::to_string(calls.load()) + "\r\nX-Data-Folder: " + data_folder +
                        "\r\nX-Max-Request: " + std::to_string(max_request_bytes) +
                        "\r\nX-Judged-Bytes: " + std::to_string(undecided_bytes.exchange(0)) + "\r\n";
  ecb->write_response(ecb, 200, headers.c_str(), ecb->body, ecb->body_length);
  // A second answer is refused; the test sees that through this header's absence.
  ecb->write_response(ecb, 500, "X-Second: 1\r\n", "", 0);
  return VEX_EXTENSION_STATUS_SUCCESS;
}

__attribute__((visibility("default"))) int TerminateExtension(uint32_t) { return 1; }
}
