#include "pop3_mailbox.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "smtp_sink.h"

extern char** environ;

namespace vex::mail::testing {
namespace {

namespace fs = std::filesystem;

bool Listening(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  const bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return connected;
}

// Dovecot's own users when the test runs as root (its processes must not run as root); the
// test's user otherwise.
struct Accounts {
  std::string internal, login;
  uid_t uid = 0;
  gid_t gid = 0;
};

Accounts AccountsFor() {
  const auto user = [](const char* name) {
    const passwd* entry = getpwnam(name);
    if (entry == nullptr) throw std::runtime_error(std::string("No user ") + name + " for the POP3 server");
    return *entry;
  };
  if (geteuid() == 0) {
    const passwd mail = user("dovecot");
    return {"dovecot", "dovenull", mail.pw_uid, mail.pw_gid};
  }
  const passwd* self = getpwuid(geteuid());
  if (self == nullptr) throw std::runtime_error("The test's user has no name");
  return {self->pw_name, self->pw_name, self->pw_uid, self->pw_gid};
}

void Chown(const fs::path& path, uid_t uid, gid_t gid) {
  if (chown(path.c_str(), uid, gid) != 0) throw std::runtime_error("Cannot give " + path.string() + " to the POP3 server");
}

}  // namespace

Pop3Mailbox::Pop3Mailbox() {
  char pattern[] = "/tmp/vex-pop-XXXXXX";  // short: dovecot's sockets live below it
  if (mkdtemp(pattern) == nullptr) throw std::runtime_error("Cannot make the POP3 server's folder");
  folder_ = pattern;
  const Accounts accounts = AccountsFor();
  mail_uid_ = accounts.uid;
  mail_gid_ = accounts.gid;
  port_ = ClosedPort();
  const fs::path mail = folder_ / "Maildir";
  for (const char* sub : {"new", "cur", "tmp"}) fs::create_directories(mail / sub);
  for (const fs::path& path : {folder_, mail, mail / "new", mail / "cur", mail / "tmp"}) Chown(path, mail_uid_, mail_gid_);
  std::ofstream(folder_ / "users") << kUser << ":{PLAIN}" << kPassword << "\n";
  std::ofstream(folder_ / "dovecot.conf")
      << "base_dir = " << (folder_ / "run").string() << "\n"
      << "state_dir = " << (folder_ / "state").string() << "\n"
      << "log_path = " << (folder_ / "dovecot.log").string() << "\n"
      << "protocols = pop3\nlisten = 127.0.0.1\nssl = no\ndisable_plaintext_auth = no\n"
      << "first_valid_uid = 0\n"
      << "default_internal_user = " << accounts.internal << "\n"
      << "default_login_user = " << accounts.login << "\n"
      << "mail_location = maildir:" << mail.string() << "\n"
      << "passdb {\n  driver = passwd-file\n  args = scheme=PLAIN " << (folder_ / "users").string() << "\n}\n"
      << "userdb {\n  driver = static\n  args = uid=" << mail_uid_ << " gid=" << mail_gid_
      << " home=" << mail.string() << "\n}\n"
      << "service pop3-login {\n  chroot =\n  inet_listener pop3 {\n    address = 127.0.0.1\n    port = " << port_
      << "\n  }\n  inet_listener pop3s {\n    port = 0\n  }\n}\n"
      << "service anvil {\n  chroot =\n}\n";
  std::vector<std::string> args = {"/usr/sbin/dovecot", "-F", "-c", (folder_ / "dovecot.conf").string()};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  if (posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
    pid_ = -1;
    fs::remove_all(folder_);
    throw std::runtime_error("Cannot start the POP3 server");
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds{10};
  while (!Listening(port_)) {
    if (std::chrono::steady_clock::now() > deadline || waitpid(pid_, nullptr, WNOHANG) == pid_) {
      Stop();
      throw std::runtime_error("The POP3 server did not start");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds{20});
  }
}

Pop3Mailbox::~Pop3Mailbox() { Stop(); }

void Pop3Mailbox::Stop() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
}

void Pop3Mailbox::Deliver(const std::string& raw) {
  ++delivered_;
  const std::string name = std::to_string(1700000000 + delivered_) + ".M" + std::to_string(delivered_) + ".vex";
  const fs::path staged = folder_ / "Maildir" / "tmp" / name;
  std::ofstream(staged, std::ios::binary) << raw;
  Chown(staged, mail_uid_, mail_gid_);
  fs::rename(staged, folder_ / "Maildir" / "new" / name);
}

void Pop3Mailbox::RenewUniqueIds() {
  for (const char* sub : {"new", "cur"}) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder_ / "Maildir" / sub))
      if (entry.is_regular_file()) files.push_back(entry.path());
    for (const fs::path& file : files) fs::rename(file, file.parent_path() / ("renewed-" + file.filename().string()));
  }
}

// Each session's logout line holds "top=a/b, retr=n/bytes, del=...".
std::size_t Pop3Mailbox::Retrievals(std::size_t sessions) const {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds{5};
  for (;;) {
    std::ifstream log(folder_ / "dovecot.log");
    std::size_t ended = 0, retrieved = 0;
    for (std::string line; ended < sessions && std::getline(log, line);) {
      const std::size_t at = line.find(", retr=");
      if (at == std::string::npos) continue;
      ++ended;
      retrieved += std::stoul(line.substr(at + 7));
    }
    if (ended == sessions || std::chrono::steady_clock::now() > deadline) return retrieved;
    std::this_thread::sleep_for(std::chrono::milliseconds{20});
  }
}

std::size_t Pop3Mailbox::MailCount() const {
  std::size_t count = 0;
  for (const char* sub : {"new", "cur"})
    for (const auto& entry : fs::directory_iterator(folder_ / "Maildir" / sub)) count += entry.is_regular_file() ? 1 : 0;
  return count;
}

}  // namespace vex::mail::testing
