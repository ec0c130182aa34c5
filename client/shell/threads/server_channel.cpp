/*
 * Chooses the transport for a server string, and keeps the process-wide HTTP time-outs behind a
 * mutex so that any thread may read or set them.
 */
#include "client/shell/threads/server_channel.h"

#include <filesystem>
#include <mutex>

#include "platform/rpc/library_channel.h"
#include "vex/lib/server_url.h"

namespace vex {
namespace {

std::mutex timeouts_lock;
rpc::HttpTimeouts process_timeouts;

}  // namespace

std::string ServerLibraryFile(const std::string& program_folder, const std::string& server) {
  // An empty server string never names a library, so it is reached over HTTP.
  if (server.empty()) return {};
  const std::string path = program_folder + server;
  // With the error_code overload, a missing or unreadable path gives false instead of throwing, so
  // it counts as no library.
  std::error_code error;
  return std::filesystem::is_regular_file(path, error) ? path : std::string();
}

std::unique_ptr<rpc::Channel> OpenServerChannel(const std::string& program_folder, const std::string& server,
                                                const rpc::HttpTimeouts& timeouts) {
  const std::string library = ServerLibraryFile(program_folder, server);
  // A library found in the folder wins; HTTP is used only when there is none.
  if (!library.empty()) return std::make_unique<rpc::LibraryChannel>(library);
  return std::make_unique<rpc::HttpChannel>(lib::BuildServerURL(server), timeouts);
}

rpc::HttpTimeouts ServerChannelTimeouts() {
  std::lock_guard guard(timeouts_lock);
  return process_timeouts;
}

void SetServerChannelTimeouts(const rpc::HttpTimeouts& value) {
  std::lock_guard guard(timeouts_lock);
  process_timeouts = value;
}

}  // namespace vex
