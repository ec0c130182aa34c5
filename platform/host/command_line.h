// The command line of vexserverd: --data DIR --listen HOST:PORT [--library FILE].
#pragma once

#include <span>
#include <string>

namespace vex::host {

struct CommandLine {
  std::string data_folder = "./var";
  std::string listen_address = "127.0.0.1";
  int listen_port = 8080;
  std::string library_file;  // empty: VexServer.so beside the program
  bool show_help = false;
};

inline constexpr const char* kUsage =
    "usage: vexserverd [--data DIR] [--listen HOST:PORT] [--library FILE]\n"
    "  --data DIR          data folder: ini files, logs, attachments, temp (default ./var)\n"
    "  --listen HOST:PORT  address to serve on (default 127.0.0.1:8080; [::1]:8080 for IPv6)\n"
    "  --library FILE      server library to load (default VexServer.so beside vexserverd)\n";

// Throws std::invalid_argument with a message for the user on a bad command line.
CommandLine ParseCommandLine(std::span<const char* const> arguments);

}  // namespace vex::host
