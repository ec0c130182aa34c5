/*
 * Runs a real dovecot POP3 server for tests and gives each test a mailbox of its own. The server
 * starts once per process, on the first call to Server, from a config written into a temporary
 * folder. That config gives every user one static password and a home of <folder>/<user> holding a
 * Maildir. Each Pop3Mailbox makes a new user's Maildir owned by the server's account. Deliver,
 * RenewUniqueIds and MailCount work directly on its files. Retrievals reads the server's log to
 * learn what POP3 sessions fetched.
 */
#include "pop3_mailbox.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "smtp_sink.h"

// Passed to posix_spawn so the server inherits the test's environment.
extern char** environ;

namespace vex::mail::testing {
namespace {

namespace fs = std::filesystem;

bool Listening(int port) {
  // Tries a TCP connect to the loopback port; true only when something accepted it.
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
  // As root, mail files belong to the dovecot user's uid and gid and login processes use dovenull;
  // otherwise the test's own user fills every role.
  if (geteuid() == 0) {
    const passwd mail = user("dovecot");
    return {"dovecot", "dovenull", mail.pw_uid, mail.pw_gid};
  }
  const passwd* self = getpwuid(geteuid());
  if (self == nullptr) throw std::runtime_error("The test's user has no name");
  return {self->pw_name, self->pw_name, self->pw_uid, self->pw_gid};
}

// The process's dovecot: any user logs on with the mailbox password and finds his mail in
// <folder>/<user>/Maildir.
class Pop3Server {
 public:
  Pop3Server();
  ~Pop3Server() { Stop(); }

  int Port() const { return port_; }
  const fs::path& Folder() const { return folder_; }
  void Chown(const fs::path& path) const {
    if (chown(path.c_str(), mail_uid_, mail_gid_) != 0)
      throw std::runtime_error("Cannot give " + path.string() + " to the POP3 server");
  }

 private:
  void Stop();

  fs::path folder_;
  pid_t pid_ = -1;
  int port_ = 0;
  uid_t mail_uid_ = 0;
  gid_t mail_gid_ = 0;
};

Pop3Server::Pop3Server() {
  // mkdtemp replaces the X's in place, so the pattern must be a writable array.
  char pattern[] = "/tmp/vex-pop-XXXXXX";  // short: dovecot's sockets live below it
  if (mkdtemp(pattern) == nullptr) throw std::runtime_error("Cannot make the POP3 server's folder");
  folder_ = pattern;
  const Accounts accounts = AccountsFor();
  mail_uid_ = accounts.uid;
  mail_gid_ = accounts.gid;
  port_ = ClosedPort();
  // The server's account must be able to create run, state and the log inside the folder.
  Chown(folder_);
  // Loopback only, no TLS and plaintext logins; port 0 turns the POP3S listener off, and an empty
  // chroot keeps login processes out of one.
  std::ofstream(folder_ / "dovecot.conf")
      << "base_dir = " << (folder_ / "run").string() << "\n"
      << "state_dir = " << (folder_ / "state").string() << "\n"
      << "log_path = " << (folder_ / "dovecot.log").string() << "\n"
      << "protocols = pop3\nlisten = 127.0.0.1\nssl = no\ndisable_plaintext_auth = no\n"
      << "first_valid_uid = 0\n"
      << "default_internal_user = " << accounts.internal << "\n"
      << "default_login_user = " << accounts.login << "\n"
      << "mail_location = maildir:~/Maildir\n"
      << "passdb {\n  driver = static\n  args = password=" << Pop3Mailbox::kPassword << "\n}\n"
      << "userdb {\n  driver = static\n  args = uid=" << mail_uid_ << " gid=" << mail_gid_
      << " home=" << folder_.string() << "/%u\n}\n"
      << "service pop3-login {\n  chroot =\n  inet_listener pop3 {\n    address = 127.0.0.1\n    port = " << port_
      << "\n  }\n  inet_listener pop3s {\n    port = 0\n  }\n}\n"
      << "service anvil {\n  chroot =\n}\n";
  // -F keeps dovecot in the foreground, so pid_ is the server itself and Stop can signal and reap
  // it.
  std::vector<std::string> args = {"/usr/sbin/dovecot", "-F", "-c", (folder_ / "dovecot.conf").string()};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  if (posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
    pid_ = -1;
    // No process ran, so only the folder is left to clean.
    fs::remove_all(folder_);
    throw std::runtime_error("Cannot start the POP3 server");
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds{10};
  while (!Listening(port_)) {
    // Polls every 20 ms for up to 10 seconds, and gives up early when the child has already
    // exited, since it will never listen.
    if (std::chrono::steady_clock::now() > deadline || waitpid(pid_, nullptr, WNOHANG) == pid_) {
      Stop();
      throw std::runtime_error("The POP3 server did not start");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds{20});
  }
}

void Pop3Server::Stop() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  // Errors are ignored because Stop runs from the destructor.
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
}

// Started by the first mailbox, stopped at exit.
const Pop3Server& Server() {
  // A function-local static: built on the first call, its initialization is thread-safe, and it is
  // destroyed at exit; if its constructor throws, the next call tries again.
  static const Pop3Server server;
  return server;
}

}  // namespace

Pop3Mailbox::Pop3Mailbox() {
  // Shared by all mailboxes and threads, so users are box1, box2 and so on, each with its own
  // home.
  static std::atomic<int> made{0};
  user_ = "box" + std::to_string(++made);
  home_ = Server().Folder() / user_;
  const fs::path mail = home_ / "Maildir";
  for (const char* sub : {"new", "cur", "tmp"}) fs::create_directories(mail / sub);
  // The test's user creates these directories, then hands them to the server's account so that it
  // can move and delete mails.
  for (const fs::path& path : {home_, mail, mail / "new", mail / "cur", mail / "tmp"}) Server().Chown(path);
}

Pop3Mailbox::~Pop3Mailbox() {
  std::error_code ignored;
  fs::remove_all(home_, ignored);
}

int Pop3Mailbox::Port() const { return Server().Port(); }

void Pop3Mailbox::Deliver(const std::string& raw) {
  ++delivered_;
  // The first delivery is named "1700000001.M1.vex"; the counter keeps names unique within the
  // mailbox.
  const std::string name = std::to_string(1700000000 + delivered_) + ".M" + std::to_string(delivered_) + ".vex";
  const fs::path staged = home_ / "Maildir" / "tmp" / name;
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // chown and rename.
  std::ofstream(staged, std::ios::binary) << raw;
  Server().Chown(staged);
  // Mail is written in tmp and then moved into new, so the server never sees a half-written file.
  fs::rename(staged, home_ / "Maildir" / "new" / name);
}

void Pop3Mailbox::RenewUniqueIds() {
  for (const char* sub : {"new", "cur"}) {
    // Paths are collected before any rename, since renaming during iteration could list a renamed
    // file again.
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(home_ / "Maildir" / sub))
      if (entry.is_regular_file()) files.push_back(entry.path());
    // Every mail in new and cur gets a "renewed-" prefix on its file name.
    for (const fs::path& file : files) fs::rename(file, file.parent_path() / ("renewed-" + file.filename().string()));
  }
}

// Each session's logout line names its user, "pop3(<user>)", and holds "top=a/b, retr=n/bytes,
// del=...".
std::size_t Pop3Mailbox::Retrievals(std::size_t sessions) const {
  // The closing parenthesis keeps "pop3(box1)" from matching a line of box10.
  const std::string session_of = "pop3(" + user_ + ")";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds{5};
  for (;;) {
    std::ifstream log(Server().Folder() / "dovecot.log");
    std::size_t ended = 0, retrieved = 0;
    for (std::string line; ended < sessions && std::getline(log, line);) {
      const std::size_t at = line.find(", retr=");
      if (at == std::string::npos || line.find(session_of) == std::string::npos) continue;
      ++ended;
      // 7 is the length of ", retr=", and stoul stops at the slash, so "retr=2/845" adds 2.
      retrieved += std::stoul(line.substr(at + 7));
    }
    // The log is reread until this user's logout lines reach the expected number or 5 seconds
    // pass, when the sum so far is returned.
    if (ended == sessions || std::chrono::steady_clock::now() > deadline) return retrieved;
    std::this_thread::sleep_for(std::chrono::milliseconds{20});
  }
}

std::size_t Pop3Mailbox::MailCount() const {
  // Only new and cur are counted, so a mail still staged in tmp is not.
  std::size_t count = 0;
  for (const char* sub : {"new", "cur"})
    for (const auto& entry : fs::directory_iterator(home_ / "Maildir" / sub)) count += entry.is_regular_file() ? 1 : 0;
  return count;
}

}  // namespace vex::mail::testing
