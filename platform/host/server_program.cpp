#include "server_program.h"

#include <signal.h>

#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <thread>

#include "extension_library.h"
#include "http_host.h"

namespace vex::host {
namespace {

namespace fs = std::filesystem;

std::string default_library_file() {
  return (fs::read_symlink("/proc/self/exe").parent_path() / "VexServer.so").string();
}

// The data folder holds the token key and settings, so a new one is private to its owner.
std::string prepare_data_folder(const std::string& folder) {
  fs::path path = fs::absolute(folder);
  if (!fs::exists(path)) {
    fs::create_directories(path);
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::replace);
  }
  if (!fs::is_directory(path)) throw std::runtime_error(path.string() + " is not a folder");
  return path.string();
}

sigset_t stop_signals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  return set;
}

}  // namespace

int run_server_program(const CommandLine& command_line) {
  // Blocked before any thread starts, so every thread inherits the mask and only sigwait
  // below sees the stop signals.
  sigset_t signals = stop_signals();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  try {
    std::string data_folder = prepare_data_folder(command_line.data_folder);
    std::string library_file = command_line.library_file.empty() ? default_library_file()
                                                                  : command_line.library_file;
    HostSettings settings;
    ExtensionLibrary library(library_file, data_folder);
    HttpHost host(settings, library.http_extension_proc());
    int port = host.bind(command_line.listen_address, command_line.listen_port);
    std::cout << "vexserverd: serving " << library.description() << " on "
              << (host.uses_tls() ? "https://" : "http://") << command_line.listen_address << ':'
              << port << " with data in " << data_folder << std::endl;
    std::thread server([&host] { host.run(); });
    int received = 0;
    sigwait(&signals, &received);
    std::cout << "vexserverd: stopping" << std::endl;
    host.stop();
    server.join();
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "vexserverd: " << error.what() << std::endl;
    return 1;
  }
}

}  // namespace vex::host
