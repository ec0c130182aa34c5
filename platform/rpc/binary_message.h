// The binary message: one request, response, exception or event.
//
// Byte layout (integers little-endian; String = 4-byte byte length, then UTF-8 bytes):
//   offset  size  content
//   0       4     magic "VXBM"
//   4       1     version, 1
//   5       1     kind: 1 request, 2 response, 3 exception, 4 event
//   6       1     flags: bit 0 set when the body is zlib-compressed (our writers always set
//                 it); the other bits are 0
//   7       16    client id
//   23      4+n   interface name (String, at most ReaderOptions::max_name_length bytes)
//   ...     4+m   message name (String, same limit)
//   ...           body to the end: the values by position in the encoding of
//                 binary_writer.h; an exception's body is its class name and its text,
//                 two Strings
//
// A message object is reused: read a request, then Initialize the response on the same
// object; the client id read with the request stays and travels back with the answer.
#pragma once

#include <array>
#include <memory>
#include <functional>
#include <optional>
#include <string>

#include "platform/rpc/binary_reader.h"
#include "platform/rpc/binary_writer.h"
#include "platform/rpc/bytes.h"
#include "platform/rpc/class_registry.h"
#include "platform/rpc/byte_budget.h"
#include "platform/rpc/reader_options.h"

namespace vex::rpc {

enum class MessageKind : std::uint8_t { Request = 1, Response = 2, Exception = 3, Event = 4 };

using ClientId = std::array<std::uint8_t, 16>;

class BinaryMessage {
 public:
  // A new message has a random client id, drawn when it is first asked for or sent: a server's
  // message takes the id of the request it reads. `registry` must outlive the message.
  explicit BinaryMessage(const ClassRegistry& registry, ReaderOptions options = {});
  BinaryMessage(const BinaryMessage& other);
  BinaryMessage& operator=(const BinaryMessage&) = delete;
  ~BinaryMessage();

  // Starts a new message; its values are written through the returned writer.
  ValueWriter& Initialize(MessageKind kind, std::string_view interface_name, std::string_view message_name);
  // Starts an exception answer carrying `class_name` and `text`, keeping the names cut to their
  // first kExceptionNameCharacters characters: they come from the request, and a refusal hands
  // back no more of what was sent than its text does.
  static constexpr std::size_t kExceptionNameCharacters = 40;
  void InitializeException(std::string_view class_name, std::string_view text);
  // The whole message as it travels.
  Bytes Finish() const;
  // True when a file-backed Binary was written: its bytes stay in the file until the message
  // is finished.
  bool HoldsFiles() const { return !body_files_.empty(); }
  // The whole message as it travels, to `sink` a piece at a time: the bytes of files are read
  // and compressed a slice at a time, never held whole.
  void FinishTo(const ByteSink& sink) const;

  // The first bytes of a body that a judgement of its message sees: room for a first value of a
  // few hundred bytes, such as a session token.
  static constexpr std::size_t kJudgedBodyBytes = 256;
  // A narrower limit for one message, as received and as inflated, and the refusal that says why;
  // a limit of 0 keeps the options' limits.
  struct Narrowing {
    std::size_t limit = 0;
    std::string refusal;
  };
  // Judges a message by its name and the first kJudgedBodyBytes of its inflated body (all of it
  // when shorter), before the body is inflated whole.
  using Judge = std::function<Narrowing(const std::string& message_name, ByteView body_start)>;

  // Reads the header and inflates the body; the values are then read through the returned
  // reader in the order they were written. An exception message raises ServerException with
  // the server's class name and text.
  ValueReader& Read(ByteView stream, const Judge& judge = {});
  // Reads back what was written into the message since it was initialized, as Read reads the
  // message it would travel as, without encoding it: a request carried into this form within
  // the process, and then its answer, cost no copy of their values.
  ValueReader& ReadWritten(const Judge& judge = {});
  // The reader of the message last read; raises when none was read.
  ValueReader& Reader();
  // The String values still to read of the message last read are taken whatever their bytes
  // (ReaderOptions::texts_only aside): for an operation that judges them itself.
  void TakeAnyText();
  // Raises StreamError when bytes follow the values read so far: a request is answered only
  // when it holds exactly the values its operation takes.
  void ExpectNoMoreValues() const;

  MessageKind Kind() const { return kind_; }
  const std::string& InterfaceName() const { return interface_name_; }
  const std::string& MessageName() const { return message_name_; }
  const ClientId& Client() const;
  void SetClient(const ClientId& id) { client_id_ = id; }
  const ClassRegistry& Registry() const { return registry_; }
  const ReaderOptions& Options() const { return options_; }

 private:
  // Everything before the body.
  Bytes Header() const;
  // Sets the options for a message named `message_name` as the judgement narrows them for a body
  // of `body_size` bytes that starts with `body_start`; raises the refusal when the body is larger,
  // else answers it for the failures to come (empty when nothing was narrowed).
  std::string Narrow(const Judge& judge, const std::string& message_name, ByteView body_start, std::size_t body_size);
  // The reader of body_in_, for a message of `kind`.
  ValueReader& StartReading(MessageKind kind);

  const ClassRegistry& registry_;
  const ReaderOptions given_options_;
  ReaderOptions options_;  // of the message last read: the given ones, narrowed by its judgement
  mutable std::optional<ClientId> client_id_;
  MessageKind kind_ = MessageKind::Request;
  std::string interface_name_;
  std::string message_name_;
  Bytes body_out_;
  std::vector<FilePart> body_files_;  // in the order of their offsets in body_out_
  BinaryWriter writer_{body_out_, &body_files_};
  ByteBudget::Lease body_lease_;
  Bytes body_in_;
  std::optional<BinaryReader> reader_;
};

// What the first bytes of a message show, for a judgement before the rest arrives.
struct MessageHead {
  std::string name;  // empty when the bytes cannot start a message, or name more than the limit
  // The body's first BinaryMessage::kJudgedBodyBytes, inflated, or as many as the bytes give.
  Bytes body_start;
};
// The head of a message whose first bytes are `head`; nullopt while they are too short to tell
// its name.
std::optional<MessageHead> ReadMessageHead(ByteView head, std::size_t max_name_length);

// True when `stream` starts like a binary message of the exception kind.
bool IsExceptionMessage(ByteView stream);

}  // namespace vex::rpc
