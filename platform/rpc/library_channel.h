// Calls a server library loaded into this process. The library exports, with C linkage:
//
//   std::uint8_t* DLLProcessMessage(const std::uint8_t* request);
//   void DLLFreeMessage(std::uint8_t* response);
//
// Both blocks have one layout: a 4-byte little-endian signed length N, then N bytes of
// message. DLLProcessMessage neither changes nor keeps the request block; it returns a new
// response block (null only when it could not allocate one), which the caller hands back to
// DLLFreeMessage once it has read it. The library may be called from several threads at once.
#pragma once

#include <string>

#include "platform/rpc/channel.h"

namespace vex::rpc {

inline constexpr const char* kProcessMessageSymbol = "DLLProcessMessage";
inline constexpr const char* kFreeMessageSymbol = "DLLFreeMessage";

class LibraryChannel final : public Channel {
 public:
  // Loads the library; raises ChannelError when it cannot be loaded or lacks the exports.
  explicit LibraryChannel(const std::string& path);
  ~LibraryChannel() override;
  LibraryChannel(const LibraryChannel&) = delete;
  LibraryChannel& operator=(const LibraryChannel&) = delete;

  Bytes Dispatch(ByteView request) override;

 private:
  using ProcessFn = std::uint8_t* (*)(const std::uint8_t*);
  using FreeFn = void (*)(std::uint8_t*);

  void* handle_;
  ProcessFn process_;
  FreeFn free_;
};

}  // namespace vex::rpc
