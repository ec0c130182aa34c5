/*
 * Fills a CommandLine from argv, starting from its defaults and overwriting one field per option,
 * so a repeated option keeps its last value; any bad option, missing value or malformed address
 * throws std::invalid_argument with a message for the user.
 */
#include "platform/host/command_line.h"

#include <charconv>
#include <stdexcept>
#include <string_view>

namespace vex::host {
namespace {

void ParseListen(std::string_view text, CommandLine& line) {
  // The last colon splits, so "[::1]:8080" gives host "[::1]" and port "8080"; a leading colon
  // means an empty host and is refused.
  size_t colon = text.rfind(':');
  if (colon == std::string_view::npos || colon == 0)
    throw std::invalid_argument("--listen wants HOST:PORT, not \"" + std::string(text) + "\"");
  std::string_view host = text.substr(0, colon);
  std::string_view port = text.substr(colon + 1);
  // The brackets of an IPv6 host are stripped: "[::1]" becomes "::1". The host itself is not
  // checked here.
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
    host = host.substr(1, host.size() - 2);
  int value = 0;
  // The whole port must be digits in range: "80x", "" and "0" are all refused.
  auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
  if (error != std::errc() || end != port.data() + port.size() || value < 1 || value > 65535)
    throw std::invalid_argument("--listen wants a port from 1 to 65535, not \"" +
                                std::string(port) + "\"");
  line.listen_address = host;
  line.listen_port = value;
}

}  // namespace

CommandLine ParseCommandLine(std::span<const char* const> arguments) {
  CommandLine line;
  // Starts at 1 to skip the program's name.
  for (size_t i = 1; i < arguments.size(); ++i) {
    std::string_view option = arguments[i];
    // Help does not stop parsing, so a later bad option still throws.
    if (option == "--help" || option == "-h") {
      line.show_help = true;
      continue;
    }
    if (option != "--data" && option != "--listen" && option != "--library")
      throw std::invalid_argument("unknown option \"" + std::string(option) + "\"");
    if (i + 1 == arguments.size())
      throw std::invalid_argument(std::string(option) + " needs a value");
    // The next word is taken as the value even if it looks like an option: "--data --listen" names
    // a data folder "--listen".
    std::string_view value = arguments[++i];
    if (value.empty()) throw std::invalid_argument(std::string(option) + " needs a value");
    if (option == "--data")
      line.data_folder = value;
    else if (option == "--library")
      line.library_file = value;
    else
      ParseListen(value, line);
  }
  return line;
}

}  // namespace vex::host
