#include "platform/rpc/library_channel.h"

#include <dlfcn.h>

#include <cstring>
#include <limits>
#include <memory>

#include "platform/rpc/errors.h"

namespace vex::rpc {
namespace {

void* Symbol(void* handle, const char* name, const std::string& path) {
  void* symbol = dlsym(handle, name);
  if (symbol == nullptr) {
    dlclose(handle);
    throw ChannelError("Library " + path + " does not export " + name);
  }
  return symbol;
}

}  // namespace

LibraryChannel::LibraryChannel(const std::string& path) {
  handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) throw ChannelError("Cannot load library " + path + ": " + dlerror());
  process_ = reinterpret_cast<ProcessFn>(Symbol(handle_, kProcessMessageSymbol, path));
  free_ = reinterpret_cast<FreeFn>(Symbol(handle_, kFreeMessageSymbol, path));
}

LibraryChannel::~LibraryChannel() { dlclose(handle_); }

Bytes LibraryChannel::Dispatch(ByteView request) {
  if (request.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    throw ChannelError("Request too large for the library call");
  Bytes block(4 + request.size());
  const auto length = static_cast<std::uint32_t>(request.size());
  for (int i = 0; i < 4; ++i) block[i] = static_cast<std::uint8_t>(length >> (8 * i));
  std::memcpy(block.data() + 4, request.data(), request.size());

  const std::unique_ptr<std::uint8_t, FreeFn> answer(process_(block.data()), free_);
  if (!answer) throw ChannelError("The server library returned no answer");
  std::int32_t size = 0;
  for (int i = 0; i < 4; ++i) size |= static_cast<std::int32_t>(answer.get()[i]) << (8 * i);
  if (size < 0) throw ChannelError("The server library returned an answer of invalid length");
  return Bytes(answer.get() + 4, answer.get() + 4 + size);
}

}  // namespace vex::rpc
