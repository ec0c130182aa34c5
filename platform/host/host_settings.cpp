/*
 * Fills HostSettings from section "Host" of config.ini in the data folder. It starts from the
 * struct's defaults and replaces each one whose key is present and not empty. Number parses the
 * whole value as an unsigned decimal and throws on anything else, naming the file, section, key
 * and text; Zero chooses whether 0 is accepted. FileBeside joins a non-empty file name to the data
 * folder.
 */
#include "platform/host/host_settings.h"

#include <charconv>
#include <filesystem>
#include <stdexcept>

#include "vex/settings/ini_file.h"

namespace vex::host {
namespace {

constexpr const char* kSection = "Host";

enum class Zero : bool { kRefused, kAllowed };

// from_chars skips no spaces or signs, so " 12", "-1" and "12k" all throw: the first two fail to
// parse, and "12k" stops before 'k' and leaves text unread.
size_t Number(const IniFile& config, const char* key, size_t fallback, Zero zero = Zero::kRefused) {
  auto text = config.Read(kSection, key);
  if (!text || text->empty()) return fallback;
  size_t value = 0;
  auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  // A value too large for size_t gives result_out_of_range and throws too.
  if (error != std::errc() || end != text->data() + text->size() || (value == 0 && zero == Zero::kRefused))
    throw std::runtime_error(config.Path() + ": [" + kSection + "] " + key + " wants a " +
                             (zero == Zero::kRefused ? "positive " : "") + "number, not \"" + *text + "\"");
  return value;
}

std::string FileBeside(const IniFile& config, const char* key, const std::string& folder) {
  std::string file = config.Read(kSection, key).value_or("");
  if (file.empty()) return file;
  // When the file name is absolute, the path operator keeps it as it is rather than placing it
  // inside the folder.
  return (std::filesystem::path(folder) / file).string();
}

}  // namespace

HostSettings ReadHostSettings(const std::string& data_folder) {
  const IniFile config((std::filesystem::path(data_folder) / "config.ini").string());
  HostSettings settings;
  settings.certificate_file = FileBeside(config, "Certificate", data_folder);
  settings.private_key_file = FileBeside(config, "Private Key", data_folder);
  // These three keys and both time settings refuse 0; the connection and rate keys accept 0.
  settings.max_request_bytes = Number(config, "Max Request Size", settings.max_request_bytes);
  settings.body_budget = Number(config, "Body Budget", settings.body_budget);
  settings.worker_threads = Number(config, "Worker Threads", settings.worker_threads);
  settings.connections_per_address =
      Number(config, "Connections Per Address", settings.connections_per_address, Zero::kAllowed);
  settings.minimum_body_rate = Number(config, "Minimum Body Rate", settings.minimum_body_rate, Zero::kAllowed);
  settings.whole_body_rate = Number(config, "Whole Body Rate", settings.whole_body_rate, Zero::kAllowed);
  // The time defaults go through size_t and back to seconds, so a read time is always a positive
  // whole number of seconds.
  settings.sessionless_body_time = std::chrono::seconds(
      Number(config, "Sessionless Body Time", static_cast<size_t>(settings.sessionless_body_time.count())));
  settings.shutdown_time = std::chrono::seconds(
      Number(config, "Shutdown Time", static_cast<size_t>(settings.shutdown_time.count())));
  return settings;
}

}  // namespace vex::host
