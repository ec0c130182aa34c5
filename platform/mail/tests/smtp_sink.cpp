#include "smtp_sink.h"

#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace vex::mail::testing {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace

SmtpSink::SmtpSink(std::optional<Login> login) {
  char pattern[] = "/tmp/vex-smtp-XXXXXX";
  if (mkdtemp(pattern) == nullptr) throw std::runtime_error("Cannot make the SMTP sink's folder");
  folder_ = pattern;
  std::vector<std::string> args = {"/usr/bin/python3", VEX_SMTP_SINK_SCRIPT, "--folder", folder_.string()};
  if (login) args.insert(args.end(), {"--user", login->user, "--password", login->password});
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  if (posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
    pid_ = -1;
    std::filesystem::remove_all(folder_);
    throw std::runtime_error("Cannot start the SMTP sink");
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds{10};
  while (!std::filesystem::exists(folder_ / "port")) {
    if (std::chrono::steady_clock::now() > deadline) {
      Stop();
      throw std::runtime_error("The SMTP sink did not start");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds{20});
  }
  port_ = std::stoi(ReadFile(folder_ / "port"));
}

SmtpSink::~SmtpSink() { Stop(); }

void SmtpSink::Stop() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

std::vector<ReceivedMail> SmtpSink::WaitForMessages(std::size_t count, std::chrono::milliseconds timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::vector<ReceivedMail> mails;
  for (;;) {
    mails.clear();
    for (std::size_t n = 1; std::filesystem::exists(folder_ / ("message-" + std::to_string(n) + ".rcpt")); ++n) {
      const std::string base = "message-" + std::to_string(n);
      ReceivedMail mail{ReadFile(folder_ / (base + ".eml")), {}};
      std::istringstream lines(ReadFile(folder_ / (base + ".rcpt")));
      for (std::string line; std::getline(lines, line);) mail.recipients.push_back(line);
      mails.push_back(std::move(mail));
    }
    if (mails.size() >= count || std::chrono::steady_clock::now() > deadline) return mails;
    std::this_thread::sleep_for(std::chrono::milliseconds{20});
  }
}

int ClosedPort() {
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
