/*
 * Builds, encodes and decodes one message in the layout set out in binary_message.h. Values are
 * written through writer_ into body_out_, with the bytes of files kept aside in body_files_.
 * Finish and FinishTo emit a header followed by the compressed body. Read checks that header, lets
 * an optional judge narrow the limits from the name and the body's first bytes, inflates the body
 * under body_lease_, and hands back a BinaryReader over body_in_. ReadWritten skips encoding and
 * moves body_out_ into body_in_. Body buffers are recycled through process-wide sharded spares:
 * taken when a message is built, given back when it is destroyed.
 */
#include "platform/rpc/binary_message.h"

#include <sys/random.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/rpc/errors.h"
#include "platform/rpc/file_bytes.h"
#include "platform/rpc/utf8_text.h"
#include "platform/rpc/zlib_codec.h"

namespace vex::rpc {
namespace {

constexpr std::uint8_t kMagic[4] = {'V', 'X', 'B', 'M'};
constexpr std::uint8_t kVersion = 1;
constexpr std::uint8_t kCompressed = 0x01;
// 23 bytes: magic 4, version 1, kind 1, flags 1 and the 16-byte client id; the interface name
// starts here.
constexpr std::size_t kFixedHeader = 4 + 1 + 1 + 1 + 16;
constexpr std::size_t kKindOffset = 5;
constexpr std::size_t kFlagsOffset = 6;

// A message writes its body into a buffer an earlier message left: fresh pages cost more than
// encoding into them, and a server makes a message per request. The spares are process-wide
// rather than per thread so that no thread-exit destructor pins the library that holds this code
// (a server library is loaded and unloaded by its host). Messages destroyed after the spares
// (static ones, at exit) find them gone.
constexpr std::size_t kLargestKeptBuffer = std::size_t{16} << 20;
// The cap on all shards together; Keep measures each shard against a quarter of it, 16 MiB.
constexpr std::size_t kMostKeptBytes = std::size_t{64} << 20;
// The spares lie in shards chosen by the thread, so that the threads of a busy server seldom meet
// on a lock; each shard keeps its part of the bytes.
constexpr std::size_t kSpareShards = 4;  // each may still keep the largest buffer kept

// Atomic, and set under the spares' lock: a thread that ends just before the exit (a detached
// worker freeing itself) may have kept a body a moment earlier.
std::atomic<bool> spares_gone{false};

// A mutex-guarded stack of cleared buffers, with a running total of their capacities so the cap is
// checked without summing.
class SpareBodies {
 public:
  // Runs in static destruction. The first shard destroyed sets the flag, which stops TakeSpareBody
  // and KeepSpareBody from touching any shard, including those not yet destroyed.
  ~SpareBodies() {
    std::lock_guard lock(mutex_);
    spares_gone = true;
  }

  // Last kept, first taken; the capacity leaves the total with the buffer. Returns an empty Bytes
  // when the shard holds none.
  Bytes Take() {
    std::lock_guard lock(mutex_);
    if (kept_.empty()) return Bytes();
    Bytes body = std::move(kept_.back());
    kept_.pop_back();
    kept_bytes_ -= body.capacity();
    return body;
  }

  // The buffer is moved out only when it is kept; otherwise the caller's buffer is left as it was.
  // For example, a shard already holding 15 MiB refuses a 2 MiB buffer, since 17 MiB exceeds its
  // 16 MiB share. clear keeps the capacity, which is what makes the buffer worth keeping.
  void Keep(Bytes& body) {
    const std::size_t size = body.capacity();
    if (size == 0 || size > kLargestKeptBuffer) return;
    std::lock_guard lock(mutex_);
    if (kept_bytes_ + size > kMostKeptBytes / kSpareShards) return;
    body.clear();
    kept_bytes_ += size;
    kept_.push_back(std::move(body));
  }

 private:
  std::mutex mutex_;
  std::vector<Bytes> kept_;
  std::size_t kept_bytes_ = 0;
};

// Each thread has its own thread_mark, so its address picks the shard. The multiply spreads nearby
// addresses, and the high 32 bits of the product are reduced modulo 4.
SpareBodies& Spares() {
  static SpareBodies spares[kSpareShards];
  // A trivially destroyed thread-local: its address tells the threads apart without a destructor.
  static thread_local char thread_mark;
  const auto mixed = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&thread_mark)) * 0x9E3779B97F4A7C15u;
  return spares[(mixed >> 32) % kSpareShards];
}

// The flag is checked before Spares() so that no destroyed shard is locked.
Bytes TakeSpareBody() { return spares_gone ? Bytes() : Spares().Take(); }

void KeepSpareBody(Bytes& body) {
  if (!spares_gone) Spares().Keep(body);
}

// From the kernel's CSPRNG: a client id must not be guessable by another client.
ClientId RandomClientId() {
  ClientId id;
  std::size_t filled = 0;
  // getrandom may fill fewer bytes than asked, or fail with EINTR; both cases loop until all 16
  // bytes are filled. Any other failure raises Error.
  while (filled < id.size()) {
    const ssize_t got = getrandom(id.data() + filled, id.size() - filled, 0);
    if (got < 0 && errno != EINTR) throw Error("Cannot read random bytes for a client id");
    if (got > 0) filled += static_cast<std::size_t>(got);
  }
  return id;
}

// The first bytes of a body, inflated when it is compressed, for a judgement of its message.
Bytes BodyStart(ByteView body, bool compressed) {
  // Inflates only as far as 256 bytes of output, so a huge compressed body costs no more than its
  // start here.
  if (compressed) return InflatedStart(body, BinaryMessage::kJudgedBodyBytes);
  const ByteView start = body.first(std::min(body.size(), BinaryMessage::kJudgedBodyBytes));
  return Bytes(start.begin(), start.end());
}

}  // namespace

// body_out_ may arrive with a recycled buffer's capacity, or empty when no shard has one. The
// lease is drawn from the given options' inflation budget.
BinaryMessage::BinaryMessage(const ClassRegistry& registry, ReaderOptions options)
    : registry_(registry),
      given_options_(options),
      options_(options),
      body_out_(TakeSpareBody()),
      body_lease_(options.inflation_budget) {}

// After ReadWritten, body_out_ has been emptied, so its capacity is 0 and Keep keeps nothing.
BinaryMessage::~BinaryMessage() { KeepSpareBody(body_out_); }

// client_id_ is mutable so that const callers such as Header can fix the id on first use; every
// later call returns the same id.
const ClientId& BinaryMessage::Client() const {
  if (!client_id_) client_id_ = RandomClientId();
  return *client_id_;
}

// Calling other.Client() draws other's id if it had none, so the copy and the original share one
// id. The body read, the reader and the lease's charge are not carried over; the copy starts a
// fresh lease.
BinaryMessage::BinaryMessage(const BinaryMessage& other)
    : registry_(other.registry_),
      given_options_(other.given_options_),
      options_(other.options_),
      client_id_(other.Client()),
      kind_(other.kind_),
      interface_name_(other.interface_name_),
      message_name_(other.message_name_),
      body_out_(other.body_out_),
      body_files_(other.body_files_),
      body_lease_(other.options_.inflation_budget) {}

// The client id stays, so an answer written on the object that read the request carries that
// request's id. Clearing keeps body_out_'s capacity, and writer_ stays bound to body_out_ and
// body_files_.
ValueWriter& BinaryMessage::Initialize(MessageKind kind, std::string_view interface_name,
                                       std::string_view message_name) {
  kind_ = kind;
  interface_name_ = interface_name;
  message_name_ = message_name;
  body_out_.clear();
  body_files_.clear();
  return writer_;
}

void BinaryMessage::InitializeException(std::string_view class_name, std::string_view text) {
  kind_ = MessageKind::Exception;
  // FirstCharactersSize gives the byte size of the first 40 characters, so the cut never splits a
  // UTF-8 sequence.
  interface_name_.resize(FirstCharactersSize(interface_name_, kExceptionNameCharacters));
  message_name_.resize(FirstCharactersSize(message_name_, kExceptionNameCharacters));
  body_out_.clear();
  body_files_.clear();
  writer_.WriteString("ClassName", class_name);
  writer_.WriteString("Message", text);
}

// Every header sets kCompressed, because both Finish and FinishTo compress the body. The names
// follow as 4-byte lengths plus bytes, written by a BinaryWriter appending to out.
Bytes BinaryMessage::Header() const {
  Bytes out(std::begin(kMagic), std::end(kMagic));
  out.push_back(kVersion);
  out.push_back(static_cast<std::uint8_t>(kind_));
  out.push_back(kCompressed);
  const ClientId& client = Client();
  out.insert(out.end(), client.begin(), client.end());
  BinaryWriter header(out);
  header.WriteString("InterfaceName", interface_name_);
  header.WriteString("MessageName", message_name_);
  return out;
}

// With files, the pieces from FinishTo are gathered into one buffer. Without files, the body is
// compressed straight after the header.
Bytes BinaryMessage::Finish() const {
  if (!body_files_.empty()) {
    Bytes out;
    FinishTo([&out](ByteView piece) { out.insert(out.end(), piece.begin(), piece.end()); });
    return out;
  }
  Bytes out = Header();
  CompressInto(body_out_, out);
  return out;
}

// body_out_ holds the written bytes without the file contents. Each part's `at` is the offset
// where its file belongs. With parts at 10 and 30, the compressor gets bytes 0–10, the first file,
// bytes 10–30, the second file, then the rest. The subspan needs the offsets in nondecreasing
// order.
void BinaryMessage::FinishTo(const ByteSink& sink) const {
  sink(Header());
  PieceCompressor body(sink);
  const ByteView written(body_out_);
  std::size_t done = 0;
  for (const FilePart& part : body_files_) {
    body.Add(written.subspan(done, part.at - done));
    part.file->Read([&body](ByteView slice) { body.Add(slice); });
    done = part.at;
  }
  body.Add(written.subspan(done));
  body.End();
}

// The previous reader, body and lease charge are dropped first, so a read that throws leaves no
// reader over a stale body. The options are reset so that the last message's narrowing does not
// carry over.
ValueReader& BinaryMessage::Read(ByteView stream, const Judge& judge) {
  reader_.reset();
  body_in_ = Bytes();
  body_lease_.Release();
  options_ = given_options_;
  if (stream.size() > options_.max_message_size)
    throw StreamError("Message of " + std::to_string(stream.size()) + " bytes exceeds the limit of " +
                      std::to_string(options_.max_message_size));
  if (stream.size() < kFixedHeader || std::memcmp(stream.data(), kMagic, sizeof kMagic) != 0)
    throw StreamError("Not a binary message");
  if (stream[4] != kVersion) throw StreamError("Unsupported message version " + std::to_string(stream[4]));
  const std::uint8_t kind = stream[kKindOffset];
  // Only the four MessageKind values, 1 to 4, are accepted.
  if (kind < 1 || kind > 4) throw StreamError("Invalid message kind " + std::to_string(kind));
  const std::uint8_t flags = stream[kFlagsOffset];
  // Any set bit other than bit 0 is refused.
  if ((flags & ~kCompressed) != 0) throw StreamError("Invalid message flags " + std::to_string(flags));

  const ByteView rest = stream.subspan(kFixedHeader);
  BinaryReader header(rest, registry_, options_);
  std::string interface_name = header.ReadString("InterfaceName");
  std::string message_name = header.ReadString("MessageName");
  if (interface_name.size() > options_.max_name_length || message_name.size() > options_.max_name_length)
    throw StreamError("Message name longer than " + std::to_string(options_.max_name_length) + " bytes");
  // The body starts where the header reader stopped: rest.size() minus what it left unread.
  const ByteView body = rest.subspan(rest.size() - header.Remaining());
  const bool compressed = (flags & kCompressed) != 0;
  // The judge sees the name and at most 256 inflated bytes before the whole body is inflated.
  // Narrow throws at once when the whole stream exceeds the narrowed limit; otherwise its refusal
  // is kept to explain a later failure.
  const std::string refusal = Narrow(judge, message_name, BodyStart(body, compressed), stream.size());
  try {
    // Decompress is bounded by max_decompressed_size, which Narrow may have lowered, and charges
    // the lease.
    body_in_ = compressed ? Decompress(body, options_.max_decompressed_size, &body_lease_) : Bytes(body.begin(), body.end());
  } catch (const StreamError& e) {
    body_lease_.Release();  // the output that was refused is gone
    if (refusal.empty()) throw;
    // The message then reads as the inflation error, then ": ", then the judge's refusal text.
    throw StreamError(std::string(e.what()) + ": " + refusal);
  } catch (...) {
    body_lease_.Release();
    throw;
  }
  // The client id (bytes 7 to 22) and the names are only set once the body has been taken in full,
  // so a failed read leaves the previous names in place.
  client_id_.emplace();
  std::memcpy(client_id_->data(), stream.data() + 7, client_id_->size());
  interface_name_ = std::move(interface_name);
  message_name_ = std::move(message_name);
  return StartReading(static_cast<MessageKind>(kind));
}

ValueReader& BinaryMessage::ReadWritten(const Judge& judge) {
  // Files are not in body_out_, so the message is encoded and read back in full.
  if (!body_files_.empty()) return Read(Finish(), judge);
  reader_.reset();
  body_in_ = Bytes();
  body_lease_.Release();
  options_ = given_options_;
  const std::size_t size = body_out_.size();
  // No compression is involved here, so the written size serves both as the size received and as
  // the size inflated; the returned refusal goes unused.
  Narrow(judge, message_name_, ByteView(body_out_).first(std::min(size, kJudgedBodyBytes)), size);
  if (size > options_.max_decompressed_size)
    throw StreamError("Message of " + std::to_string(size) + " bytes exceeds the limit of " +
                      std::to_string(options_.max_decompressed_size));
  // This leaves body_out_ empty, so the message must be initialized again before more is written.
  body_in_ = std::exchange(body_out_, Bytes());
  return StartReading(kind_);
}

// For example, a judge returning limit 1000 against a max_message_size of 1 MiB lowers both limits
// to 1000, then throws the refusal for a 2000-byte body. A limit of 0, or one no lower than the
// current limit, changes nothing and returns an empty refusal.
std::string BinaryMessage::Narrow(const Judge& judge, const std::string& message_name, ByteView body_start,
                                  std::size_t body_size) {
  if (!judge) return {};
  Narrowing narrowing = judge(message_name, body_start);
  if (narrowing.limit == 0 || narrowing.limit >= options_.max_message_size) return {};
  options_.max_message_size = narrowing.limit;
  options_.max_decompressed_size = std::min(options_.max_decompressed_size, narrowing.limit);
  if (body_size > narrowing.limit) throw StreamError(narrowing.refusal);
  return std::move(narrowing.refusal);
}

ValueReader& BinaryMessage::StartReading(MessageKind kind) {
  kind_ = kind;
  // Passing &body_in_ as the owner lets a trailing Binary take over the body buffer. For an
  // exception, the two Strings are read and ServerException is raised, leaving reader_ set.
  reader_.emplace(body_in_, registry_, options_, &body_in_);
  if (kind_ == MessageKind::Exception) {
    std::string class_name = reader_->ReadString("ClassName");
    std::string text = reader_->ReadString("Message");
    throw ServerException(std::move(class_name), std::move(text));
  }
  return *reader_;
}

ValueReader& BinaryMessage::Reader() {
  if (!reader_) throw Error("No message has been read");
  return *reader_;
}

void BinaryMessage::TakeAnyText() {
  if (reader_) reader_->TakeAnyText();
}

void BinaryMessage::ExpectNoMoreValues() const {
  if (reader_ && reader_->Remaining() != 0)
    throw StreamError("Unexpected " + std::to_string(reader_->Remaining()) + " bytes after the values of the message");
}

std::optional<MessageHead> ReadMessageHead(ByteView head, std::size_t max_name_length) {
  const std::size_t known = std::min(head.size(), sizeof kMagic);
  // Only the magic bytes already present are compared, so a head of 2 bytes matching the first two
  // still waits for more. A mismatch gives a head with an empty name, which marks bytes that
  // cannot start a message.
  if (std::memcmp(head.data(), kMagic, known) != 0) return MessageHead{};
  std::size_t at = kFixedHeader;
  for (int name = 0; name < 2; ++name) {  // the interface's, then the message's
    if (head.size() < at + 4) return std::nullopt;
    // For example, the bytes 05 00 00 00 give a name length of 5.
    const std::uint32_t length = head[at] | head[at + 1] << 8 | head[at + 2] << 16 | std::uint32_t{head[at + 3]} << 24;
    if (length > max_name_length) return MessageHead{};
    at += 4;
    if (head.size() < at + length) return std::nullopt;
    // body_start comes from whatever follows the message name, possibly fewer than 256 bytes.
    if (name == 1)
      return MessageHead{std::string(reinterpret_cast<const char*>(head.data() + at), length),
                         BodyStart(head.subspan(at + length), (head[kFlagsOffset] & kCompressed) != 0)};
    at += length;
  }
  return MessageHead{};
}

bool IsExceptionMessage(ByteView stream) {
  // Only the magic and kind are checked; the version and flags are not.
  return stream.size() >= kFixedHeader && std::memcmp(stream.data(), kMagic, sizeof kMagic) == 0 &&
         stream[kKindOffset] == static_cast<std::uint8_t>(MessageKind::Exception);
}

}  // namespace vex::rpc
