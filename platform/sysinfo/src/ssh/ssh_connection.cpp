/*
 * Connects a socket itself, hands it to libssh, checks the host key against one known-hosts file,
 * logs on with a password or a private key, and starts SFTP. It then reads files, lists folders,
 * stats and resolves paths, and runs commands. Each network exchange runs inside a
 * SocketWatch::Exchange, so a time-out or a stop shuts the socket and the blocked call returns.
 * Fail then reports the watch's reason ahead of the caller's code. A missing or denied file gives
 * an empty result; other failures throw WmiError.
 */
#include "ssh/ssh_connection.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "vex/sysinfo/wmi_error.h"

namespace vex::sysinfo {
namespace {

using Clock = std::chrono::steady_clock;
// How long each poll waits while connecting before the stop token and deadline are checked again.
constexpr std::chrono::milliseconds kStopCheck{50};

// A TCP connection to the host's SSH port, or the code of why there is none.
int ConnectSocket(std::string_view host, int port, std::chrono::milliseconds timeout, const std::stop_token& stop) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const std::string name(host);
  if (getaddrinfo(name.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found)
    throw WmiError(wmi_code::kRpcServerUnavailable, "resolving " + name);
  std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> addresses(found, freeaddrinfo);
  // The socket is non-blocking so that the connect can be polled and given up on stop or time-out.
  const int fd = socket(found->ai_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) throw WmiError(wmi_code::kUnspecified, "connecting to " + name);
  std::int32_t failure = 0;
  // A non-blocking connect usually answers EINPROGRESS; the real result comes from poll and
  // SO_ERROR.
  if (connect(fd, found->ai_addr, found->ai_addrlen) != 0 && errno != EINPROGRESS) failure = wmi_code::kRpcServerUnavailable;
  const auto deadline = Clock::now() + timeout;
  while (failure == 0) {
    pollfd waiting{fd, POLLOUT, 0};
    // Writable means the connect has finished, well or badly, and SO_ERROR tells which. A poll
    // error or a poll time-out falls through to the stop and deadline checks.
    if (poll(&waiting, 1, static_cast<int>(kStopCheck.count())) > 0) {
      int error = 0;
      socklen_t length = sizeof error;
      getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length);
      if (error != 0) failure = wmi_code::kRpcServerUnavailable;
      break;
    }
    // For example, a 5000 ms time-out is checked every 50 ms, so the failure comes at most about
    // one poll interval after the deadline.
    if (stop.stop_requested()) failure = wmi_code::kOperationCancelled;
    else if (Clock::now() >= deadline) failure = wmi_code::kTimeout;
  }
  if (failure != 0) {
    close(fd);
    throw WmiError(failure, "connecting to " + name);
  }
  // The socket is made blocking again before libssh uses it; from then on the watch, not the
  // socket, bounds each wait.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// A password field that holds PEM text is used as a private key.
bool HoldsPrivateKey(const std::string& password) { return password.starts_with("-----BEGIN "); }

}  // namespace

SshConnection::SshConnection(std::string_view host, const Credentials& credentials, const SshSettings& settings,
                             std::stop_token stop)
    : settings_(settings) {
  // A destructor does not run when a constructor throws, so any partial session is released here.
  try {
    Connect(host, credentials, std::move(stop));
  } catch (...) {
    Release();
    throw;
  }
}

SshConnection::~SshConnection() { Release(); }

// Each handle is nulled after it is freed, so a later call frees nothing twice.
void SshConnection::Release() {
  if (sftp_) sftp_free(sftp_);
  sftp_ = nullptr;
  // The watch ends before the library closes the socket it watches.
  watch_.reset();
  if (ssh_) {
    ssh_disconnect(ssh_);
    ssh_free(ssh_);
  }
  ssh_ = nullptr;
}

// For example, a read cut off by the watch reports kTimeout rather than kUnspecified. The
// library's error text is added in parentheses when it has any.
void SshConnection::Fail(std::int32_t code, const std::string& context) const {
  const std::int32_t reason = watch_ ? watch_->Reason() : 0;
  const char* detail = ssh_ ? ssh_get_error(ssh_) : "";
  throw WmiError(reason != 0 ? reason : code, context + (detail && *detail ? std::string(" (") + detail + ")" : ""));
}

void SshConnection::Connect(std::string_view host, const Credentials& credentials, std::stop_token stop) {
  const std::string name(host);
  const int fd = ConnectSocket(host, settings_.port, settings_.connectTimeout, stop);
  ssh_ = ssh_new();
  // The library does not own the socket yet, so it is closed here.
  if (!ssh_) {
    close(fd);
    throw WmiError(wmi_code::kUnspecified, "starting an SSH session");
  }
  // From here the library owns the socket and closes it.
  ssh_options_set(ssh_, SSH_OPTIONS_FD, &fd);
  watch_ = std::make_unique<SocketWatch>(fd, std::move(stop));
  const bool no = false;
  // The library's time-out is in whole seconds, rounded up: 1500 ms becomes 2 s.
  const long seconds = static_cast<long>((settings_.readTimeout.count() + 999) / 1000);
  const std::string knownHosts = settings_.knownHosts.string();
  ssh_options_set(ssh_, SSH_OPTIONS_HOST, name.c_str());
  ssh_options_set(ssh_, SSH_OPTIONS_PORT, &settings_.port);
  ssh_options_set(ssh_, SSH_OPTIONS_PROCESS_CONFIG, &no);  // nothing from the user's ~/.ssh
  ssh_options_set(ssh_, SSH_OPTIONS_KNOWNHOSTS, knownHosts.c_str());
  ssh_options_set(ssh_, SSH_OPTIONS_GLOBAL_KNOWNHOSTS, knownHosts.c_str());
  ssh_options_set(ssh_, SSH_OPTIONS_TIMEOUT, &seconds);
  if (!credentials.userName.empty()) ssh_options_set(ssh_, SSH_OPTIONS_USER, credentials.userName.c_str());

  {
    // Each phase gets its own readTimeout. The scope clears the deadline before the host key
    // check, which does no exchange under a watch.
    SocketWatch::Exchange exchange(*watch_, settings_.readTimeout);
    if (ssh_connect(ssh_) != SSH_OK) Fail(wmi_code::kRpcServerUnavailable, "connecting to " + name);
  }
  switch (ssh_session_is_known_server(ssh_)) {
    case SSH_KNOWN_HOSTS_OK: break;
    case SSH_KNOWN_HOSTS_CHANGED:
    case SSH_KNOWN_HOSTS_OTHER:
      throw WmiError(wmi_code::kChangedHostKey, name + " offers a host key other than the known-hosts file's");
    case SSH_KNOWN_HOSTS_UNKNOWN:
    case SSH_KNOWN_HOSTS_NOT_FOUND:
      throw WmiError(wmi_code::kUnknownHostKey, name + "'s host key is not in " + knownHosts);
    default: Fail(wmi_code::kUnspecified, "checking the host key of " + name);
  }

  {
    SocketWatch::Exchange exchange(*watch_, settings_.readTimeout);
    int result = SSH_AUTH_DENIED;
    if (HoldsPrivateKey(credentials.password)) {
      ssh_key key = nullptr;
      // No passphrase is given, so a key that needs one cannot be imported and is reported as
      // access denied.
      if (ssh_pki_import_privkey_base64(credentials.password.c_str(), nullptr, nullptr, nullptr, &key) != SSH_OK)
        throw WmiError(wmi_code::kAccessDenied, "reading the private key for " + name);
      result = ssh_userauth_publickey(ssh_, nullptr, key);
      ssh_key_free(key);
    } else {
      result = ssh_userauth_password(ssh_, nullptr, credentials.password.c_str());
    }
    // SSH_AUTH_ERROR is a failed exchange and goes through Fail; any other non-success, such as
    // denied or partial, is access denied.
    if (result == SSH_AUTH_ERROR) Fail(wmi_code::kUnspecified, "logging on to " + name);
    if (result != SSH_AUTH_SUCCESS) throw WmiError(wmi_code::kAccessDenied, "logging on to " + name);
  }

  SocketWatch::Exchange exchange(*watch_, settings_.readTimeout);
  sftp_ = sftp_new(ssh_);
  if (!sftp_ || sftp_init(sftp_) != SSH_OK) Fail(wmi_code::kUnspecified, "starting SFTP on " + name);
}

void SshConnection::CheckSftp(const std::string& context) const {
  const int error = sftp_get_error(sftp_);
  // These errors are about the path, and they give an empty result only while the socket is still
  // open and the session connected; otherwise Fail throws.
  if (error == SSH_FX_NO_SUCH_FILE || error == SSH_FX_PERMISSION_DENIED || error == SSH_FX_FAILURE ||
      error == SSH_FX_NO_SUCH_PATH)
    if (watch_->Reason() == 0 && ssh_is_connected(ssh_)) return;
  Fail(wmi_code::kUnspecified, context);
}

std::optional<std::string> SshConnection::ReadFile(const std::string& path) {
  // One deadline covers the whole read, however many 32 KiB chunks it takes.
  SocketWatch::Exchange exchange(*watch_, settings_.readTimeout);
  sftp_file file = sftp_open(sftp_, path.c_str(), O_RDONLY, 0);
  if (!file) {
    CheckSftp("opening " + path);
    return std::nullopt;
  }
  std::unique_ptr<sftp_file_struct, decltype(&sftp_close)> closing(file, sftp_close);
  std::string content;
  char buffer[32768];
  for (;;) {
    const ssize_t length = sftp_read(file, buffer, sizeof buffer);
    if (length == 0) return content;
    if (length < 0) {
      CheckSftp("reading " + path);
      // A read error partway through discards what was already read.
      return std::nullopt;
    }
    content.append(buffer, static_cast<std::size_t>(length));
  }
}

std::vector<std::string> SshConnection::ListFolder(const std::string& path) {
  SocketWatch::Exchange exchange(*watch_, settings_.readTimeout);
  std::vector<std::string> names;
  sftp_dir folder = sftp_opendir(sftp_, path.c_str());
  if (!folder) {
    CheckSftp("listing " + path);
    return names;
  }
  while (sftp_attributes entry = sftp_readdir(sftp_, folder)) {
    const std::string entryName = entry->name ? entry->name : "";
    sftp_attributes_free(entry);
    if (entryName != "." && entryName != "..") names.push_back(entryName);
  }
  // A null from sftp_readdir means either the end or an error; only the end flag tells them apart,
  // and an unfinished listing throws.
  const bool complete = sftp_dir_eof(folder);
  sftp_closedir(folder);
  if (!complete) Fail(wmi_code::kUnspecified, "listing " + path);
  // The names are sorted to meet the sorted order MachineFiles::List promises.
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<std::time_t> SshConnection::Stat(const std::string& path) {
  SocketWatch::Exchange exchange(*watch_, settings_.readTimeout);
  sftp_attributes attributes = sftp_stat(sftp_, path.c_str());
  if (!attributes) {
    CheckSftp("looking at " + path);
    return std::nullopt;
  }
  const auto modified = static_cast<std::time_t>(attributes->mtime);
  sftp_attributes_free(attributes);
  return modified;
}

std::string SshConnection::Canonical(const std::string& path) {
  SocketWatch::Exchange exchange(*watch_, settings_.readTimeout);
  char* resolved = sftp_canonicalize_path(sftp_, path.c_str());
  if (!resolved) {
    CheckSftp("resolving " + path);
    return {};
  }
  std::string text(resolved);
  // The library allocated the result, so it is copied first and then freed with the library's own
  // call.
  ssh_string_free_char(resolved);
  return text;
}

std::string SshConnection::Run(const char* command) {
  SocketWatch::Exchange exchange(*watch_, settings_.readTimeout);
  std::unique_ptr<ssh_channel_struct, decltype(&ssh_channel_free)> channel(ssh_channel_new(ssh_), ssh_channel_free);
  if (!channel || ssh_channel_open_session(channel.get()) != SSH_OK ||
      ssh_channel_request_exec(channel.get(), command) != SSH_OK)
    Fail(wmi_code::kUnspecified, std::string("running ") + command);
  std::string output;
  char buffer[4096];
  int length = 0;
  // Reads the command's standard output until the channel returns 0 at its end or a negative value
  // on error.
  while ((length = ssh_channel_read(channel.get(), buffer, sizeof buffer, 0)) > 0)
    output.append(buffer, static_cast<std::size_t>(length));
  if (length < 0) Fail(wmi_code::kUnspecified, std::string("running ") + command);
  // The unique_ptr frees the channel after it is closed here, and also on the paths that throw.
  ssh_channel_send_eof(channel.get());
  ssh_channel_close(channel.get());
  return output;
}

}  // namespace vex::sysinfo
