/*
 * Loads a server library, resolves its two exports once, and for each request copies it into a
 * message block, passes that to the library and copies the answer's message out before the block
 * is handed back.
 */
#include "platform/rpc/library_channel.h"

#include <dlfcn.h>

#include <memory>

#include "platform/rpc/errors.h"
#include "platform/rpc/message_block.h"

namespace vex::rpc {
namespace {

void* Symbol(void* handle, const char* name, const std::string& path) {
  void* symbol = dlsym(handle, name);
  if (symbol == nullptr) {
    // The handle is closed here because a constructor that throws runs no destructor.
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
  Bytes block(kMessageBlockHeader + request.size());
  WriteMessageBlock(request, block.data());
  // The block goes back to the library's free function even when reading it throws.
  const std::unique_ptr<std::uint8_t, FreeFn> answer(process_(block.data()), free_);
  if (!answer) throw ChannelError("The server library returned no answer");
  const ByteView message = ReadMessageBlock(answer.get());
  return Bytes(message.begin(), message.end());
}

}  // namespace vex::rpc
