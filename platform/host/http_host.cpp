#include "platform/host/http_host.h"

#include <microhttpd.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/host/address_key.h"
#include "platform/host/early_answer.h"
#include "platform/host/extension_call.h"
#include "platform/host/library_path_info.h"
#include "platform/host/request_framing.h"
#include "platform/rpc/http_channel.h"

namespace vex::host {
namespace {

// A connection without a whole request header this long after its opening or its previous
// answer is closed: the keep-alive time-out, and the end of a client that sends its headers a
// byte at a time (every byte would restart an idle time-out).
constexpr std::chrono::seconds kIdleSeconds{5};
// A body's first seconds are free of the least rate: a client may pause before it starts.
constexpr std::chrono::seconds kBodyGraceSeconds{10};
// A body past its deadline is answered 408 as its next bytes arrive (the answer can only be sent
// from the connection's own thread); one that sends nothing more is closed this much later, unanswered.
constexpr std::chrono::seconds kOverdueAnswerSeconds{1};
// libmicrohttpd's own time-out, for a connection gone silent within a request. Idle
// connections are left to the header deadline: libmicrohttpd's poll() waits whole seconds, so a
// connection's thread spins through the last second of this time-out.
constexpr unsigned kStalledSeconds = 30;
// Bursts of clients connecting at once must not overflow the queue of the listening socket.
constexpr int kListenBacklog = 512;
// Descriptors kept for everything but connections: the database pool, logs, attachments.
constexpr rlim_t kReservedDescriptors = 128;

std::string ReadFile(const std::string& path, const char* what) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  if (!(file && text << file.rdbuf())) throw std::runtime_error(std::string("cannot read the ") + what + " " + path);
  return text.str();
}

unsigned ConnectionLimit() {
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  return static_cast<unsigned>(std::clamp<rlim_t>(files.rlim_cur, 2 * kReservedDescriptors, 1 << 20) -
                               kReservedDescriptors);
}

// A listening TCP socket on `address` (a name or a numeric address) and `port`.
int Listen(const std::string& address, int port) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(port);
  if (getaddrinfo(address.empty() ? nullptr : address.c_str(), service.c_str(), &hints, &found) == 0) {
    for (addrinfo* candidate = found; candidate; candidate = candidate->ai_next) {
      int sock = socket(candidate->ai_family, candidate->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                        candidate->ai_protocol);
      if (sock < 0) continue;
      int yes = 1;
      setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
      if (bind(sock, candidate->ai_addr, candidate->ai_addrlen) == 0 && listen(sock, kListenBacklog) == 0) {
        freeaddrinfo(found);
        return sock;
      }
      close(sock);
    }
    freeaddrinfo(found);
  }
  throw std::runtime_error("cannot listen on " + address + ":" + service);
}

int LocalPort(int sock) {
  sockaddr_storage local{};
  socklen_t length = sizeof local;
  getsockname(sock, reinterpret_cast<sockaddr*>(&local), &length);
  return ntohs(local.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6&>(local).sin6_port
                                           : reinterpret_cast<sockaddr_in&>(local).sin_port);
}

int SocketOf(MHD_Connection* connection) {
  return MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD)->connect_fd;
}

const sockaddr* ClientAddress(MHD_Connection* connection) {
  return MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS)->client_addr;
}

std::string RemoteAddress(MHD_Connection* connection) {
  const sockaddr* address = ClientAddress(connection);
  char text[NI_MAXHOST] = "";
  socklen_t length = address->sa_family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
  getnameinfo(address, length, text, sizeof text, nullptr, 0, NI_NUMERICHOST);
  return text;
}

std::string HeaderValue(MHD_Connection* connection, const char* name) {
  const char* value = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, name);
  return value ? value : "";
}

std::vector<HeaderField> HeaderFields(MHD_Connection* connection) {
  std::vector<HeaderField> fields;
  MHD_get_connection_values_n(
      connection, MHD_HEADER_KIND,
      [](void* into, MHD_ValueKind, const char* name, size_t name_size, const char* value, size_t value_size) {
        static_cast<std::vector<HeaderField>*>(into)->emplace_back(std::string_view(name, name_size),
                                                                   std::string_view(value, value_size));
        return MHD_YES;
      },
      &fields);
  return fields;
}

// What the host keeps of an open connection: its socket context.
struct OpenConnection {
  std::string address;  // its key
  ConnectionDeadlines::Watch* deadline;
};

// Null once the connection has closed.
OpenConnection* OpenConnectionOf(MHD_Connection* connection) {
  return static_cast<OpenConnection*>(
      MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT)->socket_context);
}

ConnectionDeadlines::Watch* DeadlineOf(MHD_Connection* connection) {
  const OpenConnection* open = OpenConnectionOf(connection);
  return open ? open->deadline : nullptr;
}

ConnectionDeadlines::Clock::time_point Later(std::chrono::seconds seconds) {
  return ConnectionDeadlines::Clock::now() + seconds;
}

// How long `bytes` take at `rate` bytes a second.
std::chrono::milliseconds AtRate(size_t bytes, size_t rate) {
  return std::chrono::milliseconds(bytes / rate * 1000 + bytes % rate * 1000 / rate);
}

std::string TooLargeText(size_t limit) {
  return "The request is larger than " + std::to_string(limit) + " bytes";
}

constexpr const char* kNoRoomWithoutSessionText =
    "The server is reading too many requests without a session; try again later";
constexpr const char* kNoRoomText = "The server is reading too many large requests; try again later";
constexpr const char* kHolderPausedText =
    "A large request of this user came too slowly lately; the server takes none of his for a few minutes";

// The answer to a request that is no call of the library (framed two ways, another path or
// method), given before its body: libmicrohttpd then closes the connection.
MHD_Result AnswerAtOnce(MHD_Connection* connection, unsigned status, const std::string& text) {
  MHD_Response* response = NewTextResponse(text);
  MHD_Result queued = MHD_queue_response(connection, status, response);
  MHD_destroy_response(response);
  return queued;
}

// What the host does with a request's body, as far as the library has judged it, the budgets
// hold it and it keeps its deadline.
enum class Verdict { kRead, kTooLarge, kNoRoomWithoutSession, kNoRoom, kHolderPaused, kTooSlow };

// Refuses a request whose body is not read further, which then holds nothing while its client
// finishes sending; MHD_NO closes the connection.
MHD_Result Refuse(MHD_Connection* connection, Request& request, const char* status_line, const std::string& text,
                  const std::string& header_lines = "") {
  request.held.Release();
  ConnectionDeadlines::Forget(DeadlineOf(connection));
  SendEarlyAnswer(connection, status_line, text, header_lines);
  return MHD_NO;
}

// "Name: value\r\n", a header line of an early answer.
std::string HeaderLine(std::string_view name, std::string_view value) {
  return std::string(name) + ": " + std::string(value) + "\r\n";
}

// The refusals of the limit and the budgets, marked for a client to tell its user in his language.
MHD_Result Refuse(MHD_Connection* connection, Request& request, Verdict verdict) {
  if (verdict == Verdict::kTooLarge)
    return Refuse(connection, request, "413 Content Too Large", TooLargeText(request.limit),
                  HeaderLine(rpc::kRequestLimitHeader, std::to_string(request.limit)));
  const char* text = verdict == Verdict::kNoRoomWithoutSession ? kNoRoomWithoutSessionText
                     : verdict == Verdict::kHolderPaused       ? kHolderPausedText
                                                               : kNoRoomText;
  return Refuse(
      connection, request, "503 Service Unavailable", text,
      HeaderLine(rpc::kRefusalHeader, verdict == Verdict::kHolderPaused ? rpc::kRefusedPaused : rpc::kRefusedBusy));
}

}  // namespace

void RaiseOpenFileLimit() {
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur >= files.rlim_max) return;
  files.rlim_cur = files.rlim_max;
  setrlimit(RLIMIT_NOFILE, &files);
}

// libmicrohttpd calls these on its listening thread and on the connections' threads.
struct HostCallbacks {
  // On the listening thread, before the connection is taken.
  static MHD_Result OnAccept(void* host, const sockaddr* address, socklen_t) {
    return static_cast<HttpHost*>(host)->connections_.Admits(AddressKey(address)) ? MHD_YES : MHD_NO;
  }

  // Opening runs on the listening thread too, right after OnAccept admitted the connection, so
  // that no other connection of its address is admitted in between. The socket context is the
  // connection's OpenConnection.
  static void OnConnection(void* host, MHD_Connection* connection, void** context,
                           MHD_ConnectionNotificationCode event) {
    auto& self = *static_cast<HttpHost*>(host);
    if (event == MHD_CONNECTION_NOTIFY_CLOSED) {
      const std::unique_ptr<OpenConnection> open(static_cast<OpenConnection*>(std::exchange(*context, nullptr)));
      self.deadlines_.Close(open->deadline);
      self.connections_.Closed(open->address);
      return;
    }
    int sock = SocketOf(connection);
    int yes = 1;
    setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    auto* open = new OpenConnection{AddressKey(ClientAddress(connection)), self.deadlines_.Open(sock)};
    self.connections_.Opened(open->address);
    *context = open;
    self.deadlines_.Await(open->deadline, Later(kIdleSeconds));
  }

  // The raw URI still holds the query; what this answers is the request's state.
  static void* OnRequestLine(void* host, const char* uri, MHD_Connection* connection) {
    auto* request = new Request(static_cast<HttpHost*>(host)->bodies_, OpenConnectionOf(connection)->address);
    if (const char* mark = std::strchr(uri, '?')) request->query = mark + 1;
    return request;
  }

  static void OnRequestDone(void* host, MHD_Connection* connection, void** state, MHD_RequestTerminationCode) {
    auto& self = *static_cast<HttpHost*>(host);
    const std::unique_ptr<Request> request(static_cast<Request*>(std::exchange(*state, nullptr)));
    // A body still held here was left by its client, or closed unanswered at its deadline.
    if (request) LetTheBodyGo(self, *request);
    self.deadlines_.Await(DeadlineOf(connection), Later(kIdleSeconds));
  }

  static MHD_Result OnRequest(void* host, MHD_Connection* connection, const char* url, const char* method,
                              const char*, const char* upload_data, size_t* upload_data_size, void** state) {
    auto& self = *static_cast<HttpHost*>(host);
    auto& request = *static_cast<Request*>(*state);
    if (!request.headers_seen) return OnHeaders(self, connection, url, method, request);
    if (*upload_data_size > 0) {
      if (*upload_data_size > request.limit - request.body.size())
        return Refuse(connection, request, Verdict::kTooLarge);
      request.body.append(upload_data, *upload_data_size);
      *upload_data_size = 0;
      // Judged before the bytes are held: those that show a session hold nothing of the budget of
      // bodies without one.
      Verdict verdict = Verdict::kRead;
      if (!request.limit_judged && request.body.size() >= request.judge_again_at) {
        verdict = JudgeTheHead(self, request);
        // Each judgement reads the head from its start: a head that tells nothing yet is judged
        // again once it grew by a quarter, so that a body sent in small pieces costs the library
        // a few times its length, not its length once a piece.
        request.judge_again_at = request.body.size() + request.body.size() / 4;
      }
      if (verdict == Verdict::kRead) verdict = Hold(request);
      if (verdict == Verdict::kRead) verdict = AwaitTheBody(self, connection, request);
      if (verdict == Verdict::kTooSlow) return AnswerTooSlow(self, connection, request);
      if (verdict != Verdict::kRead) return Refuse(connection, request, verdict);
      return MHD_YES;
    }
    return Call(self, connection, request);
  }

  static MHD_Result OnHeaders(HttpHost& self, MHD_Connection* connection, const char* url, const char* method,
                              Request& request) {
    request.headers_seen = true;
    ConnectionDeadlines::Forget(DeadlineOf(connection));
    // Before anything else: a request framed two ways is no request, and its connection cannot
    // be trusted with another (an answer before the body closes it).
    if (const std::string_view fault = FramingFault(HeaderFields(connection)); !fault.empty())
      return AnswerAtOnce(connection, MHD_HTTP_BAD_REQUEST, std::string(fault));
    std::optional<std::string> path_info = LibraryPathInfo(url);
    if (!path_info || std::strcmp(method, MHD_HTTP_METHOD_POST) != 0)
      return AnswerAtOnce(connection, MHD_HTTP_NOT_FOUND, "Not found");
    // A declared length over the limit is refused before a byte of the body is read.
    const std::string declared = HeaderValue(connection, MHD_HTTP_HEADER_CONTENT_LENGTH);
    request.declared_length = declared.empty() ? 0 : std::strtoull(declared.c_str(), nullptr, 10);
    request.limit = self.max_request_bytes_;
    if (request.declared_length > request.limit) return Refuse(connection, request, Verdict::kTooLarge);
    request.path_info = std::move(*path_info);
    request.held.TakeSmallLane(static_cast<size_t>(request.declared_length));
    // Asked before a byte of the body arrives, the library judges a path no service answers at once.
    Verdict verdict = JudgeTheHead(self, request);
    if (verdict == Verdict::kRead) verdict = Hold(request);
    if (verdict != Verdict::kRead) return Refuse(connection, request, verdict);
    request.body_start = ConnectionDeadlines::Clock::now();
    AwaitTheBody(self, connection, request);
    return MHD_YES;
  }

  // Lets the library judge the body's first bytes (a request without a session may be far
  // smaller than the host's limit): too large when the declared or received length passes its
  // answer.
  static Verdict JudgeTheHead(HttpHost& self, Request& request) {
    std::uint64_t holder = 0;
    const std::uint64_t judged = self.extension_.request_limit(request.path_info.c_str(), request.body.data(),
                                                               request.body.size(), &holder);
    if (request.session_holder == 0) request.session_holder = holder;
    if (judged == 0) return Verdict::kRead;
    request.limit_judged = true;
    request.limit = static_cast<size_t>(std::min<std::uint64_t>(judged, request.limit));
    if (request.declared_length > request.limit || request.body.size() > request.limit) return Verdict::kTooLarge;
    return Verdict::kRead;
  }

  // Holds the body in the budgets: what has come of it, and once the library has judged it or it
  // shows a session, what it declared. A body that declared its length is then read into one
  // buffer rather than one that doubles as it grows.
  static Verdict Hold(Request& request) {
    const bool told = request.limit_judged || request.session_holder != 0;
    const size_t declared = static_cast<size_t>(request.declared_length);
    const size_t bytes = told ? std::max(declared, request.body.size()) : request.body.size();
    switch (request.held.Hold(bytes, request.session_holder, ConnectionDeadlines::Clock::now())) {
      case BodyBudget::Refusal::kWithoutSession:
        return Verdict::kNoRoomWithoutSession;
      case BodyBudget::Refusal::kAllBodies:
        return Verdict::kNoRoom;
      case BodyBudget::Refusal::kHolderPaused:
        return Verdict::kHolderPaused;
      case BodyBudget::Refusal::kNone:
        break;
    }
    if (told) request.body.reserve(declared);
    return Verdict::kRead;
  }

  // The rate a body must keep once its first seconds are over: the least rate of every body, and
  // for one with a session "Whole Body Rate" where that is higher; 0 for none.
  static size_t BodyRate(const HttpHost& self, const Request& request) {
    return request.session_holder == 0 ? self.minimum_body_rate_
                                       : std::max(self.minimum_body_rate_, self.whole_body_rate_);
  }

  // When the body, as far as it has come, falls behind its rate once its first seconds (`grace`)
  // are over: the one rule by which it is cut and its holder paused. Never without a rate.
  static ConnectionDeadlines::Clock::time_point FallsBehind(const HttpHost& self, const Request& request,
                                                            std::chrono::seconds grace = kBodyGraceSeconds) {
    const size_t rate = BodyRate(self, request);
    if (rate == 0) return ConnectionDeadlines::Clock::time_point::max();
    return request.body_start + grace + AtRate(request.body.size(), rate);
  }

  // The body's deadline: once its first seconds are over, what has come must keep pace with the
  // least rate, and for a body with a session with "Whole Body Rate", so that a body that cannot
  // arrive in time is cut as soon as it falls behind, and its length at that rate bounds how long
  // it holds its place. A body not shown to carry a session the library checked must besides
  // arrive whole within "Sessionless Body Time" (a rate alone lets a body just above it hold its
  // place for as long as its length allows). kTooSlow once the body is past its deadline.
  static Verdict AwaitTheBody(HttpHost& self, MHD_Connection* connection, Request& request) {
    using Clock = ConnectionDeadlines::Clock;
    Clock::time_point deadline = FallsBehind(self, request);
    request.deadline_rate = BodyRate(self, request);
    if (request.session_holder == 0 && request.body_start + self.sessionless_body_time_ < deadline) {
      deadline = request.body_start + self.sessionless_body_time_;
      request.deadline_rate = 0;
    }
    if (deadline == Clock::time_point::max()) {
      ConnectionDeadlines::Forget(DeadlineOf(connection));
      return Verdict::kRead;
    }
    if (Clock::now() > deadline) return Verdict::kTooSlow;
    self.deadlines_.Await(DeadlineOf(connection), deadline + kOverdueAnswerSeconds);
    return Verdict::kRead;
  }

  // The answer to a body past its deadline: 408 with the rate it had to keep (in a header too, for
  // the client to tell its user), or the time it had.
  static MHD_Result AnswerTooSlow(HttpHost& self, MHD_Connection* connection, Request& request) {
    LetTheBodyGo(self, request);
    constexpr const char* kStatus = "408 Request Timeout";
    if (request.deadline_rate == 0)
      return Refuse(connection, request, kStatus,
                    "The request's body did not arrive whole within " +
                        std::to_string(self.sessionless_body_time_.count()) +
                        " s (\"Sessionless Body Time\"), the most this server allows a request without a session");
    const bool whole = request.session_holder != 0 && self.whole_body_rate_ == request.deadline_rate;
    const std::string rate = std::to_string(request.deadline_rate);
    return Refuse(connection, request, kStatus,
                  "The request's body came slower than " + rate + " bytes a second (\"" +
                      (whole ? "Whole Body Rate" : "Minimum Body Rate") + "\"), the least this server takes",
                  HeaderLine(rpc::kLeastBodyRateHeader, rate));
  }

  // A body with a session that ends before it is whole, having fallen behind its rate (cut at its
  // deadline, or left by its client after), pauses its holder; one left within its first seconds
  // behind that rate since its first byte pauses him only when he left another lately, so that a
  // cancelled send or a dropped connection costs nothing but leaving such bodies again and again
  // does (body_budget.h).
  static void LetTheBodyGo(const HttpHost& self, Request& request) {
    const auto now = ConnectionDeadlines::Clock::now();
    if (now > FallsBehind(self, request))
      request.held.PauseHolder(BodyBudget::Behind::kDeadline, now);
    else if (now > FallsBehind(self, request, std::chrono::seconds{0}))
      request.held.PauseHolder(BodyBudget::Behind::kRateSinceStart, now);
    request.held.Release();
  }

  // Runs on the connection's own thread, once one of the call slots is free.
  static MHD_Result Call(HttpHost& self, MHD_Connection* connection, Request& request) {
    ConnectionDeadlines::Forget(DeadlineOf(connection));  // the body is whole
    request.content_type = HeaderValue(connection, MHD_HTTP_HEADER_CONTENT_TYPE);
    request.remote_address = RemoteAddress(connection);
    self.call_slots_.acquire();
    HttpHost::RunningShard& running = self.ShardOf(connection);
    {
      const std::lock_guard lock(running.lock);
      running.calls.insert_or_assign(connection, HttpHost::RunningCall{&request, std::chrono::steady_clock::now()});
    }
    CallExtension(self.extension_, request);
    {
      const std::lock_guard lock(running.lock);
      running.calls.erase(connection);
    }
    self.call_slots_.release();
    // The body is done with before the answer goes out, so that its memory and its share of the
    // budget are free by the time the client has its answer.
    std::string().swap(request.body);
    request.held.Release();
    return MHD_queue_response(connection, static_cast<unsigned>(request.status), request.answer);
  }
};

HttpHost::HttpHost(const HostSettings& settings, const Extension& extension)
    : extension_(extension),
      max_request_bytes_(settings.max_request_bytes),
      bodies_(settings.max_request_bytes, settings.body_budget),
      connections_(settings.connections_per_address),
      minimum_body_rate_(settings.minimum_body_rate),
      whole_body_rate_(settings.whole_body_rate),
      sessionless_body_time_(settings.sessionless_body_time),
      call_slots_(static_cast<std::ptrdiff_t>(std::max<size_t>(settings.worker_threads, 1))) {
  if (settings.certificate_file.empty() != settings.private_key_file.empty())
    throw std::runtime_error("TLS needs both a certificate and a private key");
  if (!settings.certificate_file.empty()) {
    certificate_ = ReadFile(settings.certificate_file, "certificate");
    private_key_ = ReadFile(settings.private_key_file, "private key");
    certificate_file_ = settings.certificate_file;
    private_key_file_ = settings.private_key_file;
  }
}

HttpHost::~HttpHost() { Stop(); }

int HttpHost::Start(const std::string& address, int port) {
  int sock = Listen(address, port);
  std::vector<MHD_OptionItem> options = {
      {MHD_OPTION_LISTEN_SOCKET, sock, nullptr},
      {MHD_OPTION_CONNECTION_TIMEOUT, kStalledSeconds, nullptr},
      {MHD_OPTION_CONNECTION_LIMIT, ConnectionLimit(), nullptr},
      {MHD_OPTION_NOTIFY_CONNECTION, reinterpret_cast<intptr_t>(&HostCallbacks::OnConnection), this},
      {MHD_OPTION_URI_LOG_CALLBACK, reinterpret_cast<intptr_t>(&HostCallbacks::OnRequestLine), this},
      {MHD_OPTION_NOTIFY_COMPLETED, reinterpret_cast<intptr_t>(&HostCallbacks::OnRequestDone), this},
  };
  unsigned flags = MHD_USE_POLL_INTERNAL_THREAD | MHD_USE_THREAD_PER_CONNECTION | MHD_USE_ITC;
  if (UsesTls()) {
    flags |= MHD_USE_TLS;
    options.push_back({MHD_OPTION_HTTPS_MEM_CERT, 0, certificate_.data()});
    options.push_back({MHD_OPTION_HTTPS_MEM_KEY, 0, private_key_.data()});
  }
  options.push_back({MHD_OPTION_END, 0, nullptr});
  daemon_ = MHD_start_daemon(flags, 0, &HostCallbacks::OnAccept, this, &HostCallbacks::OnRequest, this, MHD_OPTION_ARRAY,
                             options.data(), MHD_OPTION_END);
  if (!daemon_) {
    close(sock);
    throw std::runtime_error(UsesTls() ? "cannot use the certificate " + certificate_file_ + " with the private key " +
                                             private_key_file_
                                       : "cannot serve on " + address + ":" + std::to_string(port));
  }
  accepting_ = true;
  return LocalPort(sock);
}

void HttpHost::StopAccepting() {
  if (!daemon_ || !std::exchange(accepting_, false)) return;
  int sock = MHD_quiesce_daemon(daemon_);
  if (sock >= 0) close(sock);
}

void HttpHost::Stop() {
  if (!daemon_) return;
  StopAccepting();
  MHD_stop_daemon(daemon_);
  daemon_ = nullptr;
}

HttpHost::RunningShard& HttpHost::ShardOf(const void* connection) {
  // Fibonacci hashing: the addresses' low bits are all alike.
  const auto mixed = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(connection)) * 0x9E3779B97F4A7C15u;
  return running_[(mixed >> 32) % kRunningShards];
}

std::vector<std::string> HttpHost::RunningCalls() const {
  const auto now = std::chrono::steady_clock::now();
  std::vector<std::string> calls;
  for (const RunningShard& shard : running_) {
    const std::lock_guard lock(shard.lock);
    for (const auto& [connection, call] : shard.calls)
      calls.push_back("POST " + call.request->path_info + " from " + call.request->remote_address + ", running " +
                      std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now - call.start).count()) +
                      " s");
  }
  return calls;
}

}  // namespace vex::host
