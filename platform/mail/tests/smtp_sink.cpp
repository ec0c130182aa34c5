/*
 * Runs the Python SMTP sink script as a child process and learns what it received from files in a
 * temporary folder. The port comes from "port", message n from "message-n.eml" with its envelope
 * recipients in "message-n.rcpt", AUTH commands from "auth", and a held answer from "held-n".
 * SmtpServer owns one process and its folder. SmtpSink uses a shared or private server and
 * remembers how many messages and AUTH commands came before it, so it reports only later ones.
 * Startup and arrivals are watched by polling every 20 ms until a deadline.
 */
#include "smtp_sink.h"

#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace vex::mail::testing {
namespace {

// Reads the whole file as bytes; a file that cannot be opened yields an empty string.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Whether `done` holds, once it does or `timeout` has passed.
template <typename Done>
bool Within(std::chrono::milliseconds timeout, Done done) {
  // Polls `done` every 20 ms and answers false at the first check that still finds it unmet after
  // the deadline.
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds{20});
  }
  return true;
}

}  // namespace

// One smtp_sink.py process and the folder it stores its messages in.
class SmtpServer {
 public:
  SmtpServer(const std::optional<Login>& login, SmtpSink::Answers answers);
  ~SmtpServer() { Stop(); }

  int Port() const { return port_; }
  // The messages received so far after the first `skipped`.
  std::vector<ReceivedMail> Messages(std::size_t skipped) const;
  // How many messages were received so far.
  std::size_t Count() const;
  // The AUTH commands received so far, in order.
  std::vector<std::string> AuthCommands() const;
  // Whether the answer to the `number`th message is held.
  bool Holds(std::size_t number) const { return std::filesystem::exists(folder_ / ("held-" + std::to_string(number))); }
  void Release() const { kill(pid_, SIGUSR1); }

 private:
  void Stop();
  std::filesystem::path Base(std::size_t number) const { return folder_ / ("message-" + std::to_string(number)); }

  std::filesystem::path folder_;
  pid_t pid_ = -1;
  int port_ = 0;
};

// Makes a private folder under /tmp and starts the script with that folder and this process's id.
// It adds the login and --hold when asked for, then waits up to ten seconds for the port file.
SmtpServer::SmtpServer(const std::optional<Login>& login, SmtpSink::Answers answers) {
  char pattern[] = "/tmp/vex-smtp-XXXXXX";
  if (mkdtemp(pattern) == nullptr) throw std::runtime_error("Cannot make the SMTP sink's folder");
  folder_ = pattern;
  std::vector<std::string> args = {"/usr/bin/python3", VEX_SMTP_SINK_SCRIPT, "--folder", folder_.string(),
                                   "--parent", std::to_string(getpid())};
  if (login) args.insert(args.end(), {"--user", login->user, "--password", login->password});
  if (answers == SmtpSink::Answers::kWhenReleased) args.emplace_back("--hold");
  std::vector<char*> argv;
  // argv points into the strings of `args`, so `args` must stay alive and unchanged until the
  // spawn has been made.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  // The script runs under python3 by its full path and gets this process's environment.
  if (posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
    pid_ = -1;
    std::filesystem::remove_all(folder_);
    throw std::runtime_error("Cannot start the SMTP sink");
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds{10};
  while (!std::filesystem::exists(folder_ / "port")) {
    // When waitpid with WNOHANG returns the child's pid, the child has already exited, so startup
    // fails without waiting out the deadline.
    if (std::chrono::steady_clock::now() > deadline || waitpid(pid_, nullptr, WNOHANG) == pid_) {
      Stop();
      throw std::runtime_error("The SMTP sink did not start");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds{20});
  }
  // The port is the leading number of the file's text.
  port_ = std::stoi(ReadFile(folder_ / "port"));
}

// SIGTERM is followed by a blocking wait, so the child is reaped before its folder is removed.
// Removal errors are ignored, so the destructor does not throw; resetting pid_ keeps a second call
// from signalling again.
void SmtpServer::Stop() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

// Messages are numbered from 1 without gaps; one counts once its .rcpt file exists.
std::size_t SmtpServer::Count() const {
  std::size_t count = 0;
  while (std::filesystem::exists(Base(count + 1).string() + ".rcpt")) ++count;
  return count;
}

// Starts after the first `skipped`; e.g. with messages 1 to 5 stored and skipped 2, it returns 3,
// 4 and 5.
std::vector<ReceivedMail> SmtpServer::Messages(std::size_t skipped) const {
  std::vector<ReceivedMail> mails;
  for (std::size_t n = skipped + 1; std::filesystem::exists(Base(n).string() + ".rcpt"); ++n) {
    ReceivedMail mail{ReadFile(Base(n).string() + ".eml"), {}};
    std::istringstream lines(ReadFile(Base(n).string() + ".rcpt"));
    // One envelope recipient per line.
    for (std::string line; std::getline(lines, line);) mail.recipients.push_back(line);
    mails.push_back(std::move(mail));
  }
  return mails;
}

std::vector<std::string> SmtpServer::AuthCommands() const {
  std::vector<std::string> commands;
  // Without an auth file the text is empty and so is the list.
  std::istringstream lines(ReadFile(folder_ / "auth"));
  for (std::string line; std::getline(lines, line);) commands.push_back(line);
  return commands;
}

namespace {

// The server the sinks without a login share: started by the first, stopped at exit.
std::shared_ptr<const SmtpServer> SharedServer() {
  // A function-local static is built once, on the first call, and destroyed at exit, which runs
  // Stop through the destructor.
  static const auto server = std::make_shared<const SmtpServer>(std::nullopt, SmtpSink::Answers::kAtOnce);
  return server;
}

}  // namespace

// Only a sink with neither a login nor held answers shares a server. The two counts taken here
// hide what a shared server received before this sink.
SmtpSink::SmtpSink(std::optional<Login> login, Answers answers)
    : server_(login || answers != Answers::kAtOnce ? std::make_shared<const SmtpServer>(login, answers)
                                                   : SharedServer()),
      earlier_(server_->Count()),
      earlier_auth_(server_->AuthCommands().size()) {}

SmtpSink::~SmtpSink() = default;

int SmtpSink::Port() const { return server_->Port(); }

std::vector<ReceivedMail> SmtpSink::WaitForMessages(std::size_t count, std::chrono::milliseconds timeout) const {
  std::vector<ReceivedMail> mails;
  // On timeout the messages from the last poll are returned, which can be fewer than `count`.
  Within(timeout, [&] {
    mails = server_->Messages(earlier_);
    return mails.size() >= count;
  });
  return mails;
}

std::vector<std::string> SmtpSink::AuthCommands() const {
  std::vector<std::string> commands = server_->AuthCommands();
  // Drops the commands the server had recorded before this sink was made.
  commands.erase(commands.begin(), commands.begin() + static_cast<std::ptrdiff_t>(earlier_auth_));
  return commands;
}

bool SmtpSink::WaitUntilHeld(std::size_t count, std::chrono::milliseconds timeout) const {
  // Held files are numbered across the whole server, so this sink's `count`th message is number
  // earlier_ + count; e.g. with 2 earlier messages, count 1 waits for held-3.
  return Within(timeout, [&] { return server_->Holds(earlier_ + count); });
}

void SmtpSink::Release() const { server_->Release(); }

int ClosedPort() {
  // Binding to port 0 lets the system pick a free port, which getsockname reads back in network
  // byte order.
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);  // bound but never listening: nothing answers there
  return ntohs(address.sin_port);
}

}  // namespace vex::mail::testing
