/*
 * Checks the binary RPC message end to end, from the header bytes through compression, reading,
 * limits and the server's processing loop. Each test builds a request either through BinaryMessage
 * (Initialize, write values, Finish) or byte by byte with ByteBuilder and HeaderWith, then reads
 * it back with Read, ReadMessageHead or ReadWritten. Refusals are checked by their exact
 * StreamError or ServerException text. ReaderOptions and a shared ByteBudget carry the size, depth
 * and inflation limits into each reader. ProcessMessage hands one message to a handler, which
 * reads the request and re-initializes the same message as the answer.
 */
#include <gtest/gtest.h>

#include "platform/rpc/binary_message.h"
#include "platform/rpc/errors.h"
#include "platform/rpc/file_bytes.h"
#include "platform/rpc/byte_budget.h"
#include "platform/rpc/tests/error_text.h"
#include "platform/rpc/message_processing.h"
#include "platform/rpc/tests/byte_builder.h"
#include "platform/rpc/tests/test_types.h"
#include "platform/rpc/zlib_codec.h"

namespace vex::rpc::testing {
namespace {

// Builds a complete request through BinaryMessage with two values, an integer and a string, so the
// body is never empty and ends in a 4-byte length plus 4 bytes of text.
Bytes Request(std::string_view interface_name, std::string_view name) {
  BinaryMessage message(TestRegistry());
  ValueWriter& w = message.Initialize(MessageKind::Request, interface_name, name);
  w.WriteInteger("a", 42);
  w.WriteString("b", "text");
  return message.Finish();
}

// Hand-built header: magic, version 1, kind 1 (request), the given flags, a zero client id, then
// the names "Svc" and "Op", each as a 4-byte length and its bytes. Flags 1 marks a compressed body
// and 0 a plain one, so callers pass Compress(...) for 1 and raw values for 0.
Bytes HeaderWith(ByteView body, std::uint8_t flags = 1) {
  return ByteBuilder().Text("VXBM").U8(1).U8(1).U8(flags).Append(ClientId{}).Str("Svc").Str("Op").Append(body);
}

// Byte by byte, the header is magic, version, kind (2 for a response), flags, the 16-byte client
// id, and the two length-prefixed names. The body follows it directly.
TEST(Message, HeaderFollowsTheDocumentedLayout) {
  BinaryMessage message(TestRegistry());
  message.SetClient(ClientId{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
  message.Initialize(MessageKind::Response, "Svc", "OpResponse");
  const Bytes bytes = message.Finish();
  const Bytes expected_header = ByteBuilder()
                                    .Text("VXBM")
                                    .U8(1)
                                    .U8(2)
                                    .U8(1)
                                    .Append(ClientId{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16})
                                    .Str("Svc")
                                    .Str("OpResponse");
  ASSERT_GT(bytes.size(), expected_header.size());
  EXPECT_TRUE(std::equal(expected_header.begin(), expected_header.end(), bytes.begin()));
  const ByteView body(bytes.data() + expected_header.size(), bytes.size() - expected_header.size());
  // A response with no values still has a body: the compressed form of nothing, which inflates to
  // zero bytes.
  EXPECT_TRUE(Decompress(body, 100).empty());
}

// The name and the body's first bytes are known from the first bytes on, whatever follows and
// whether the body is compressed or not; a head too short to tell says so, and one that cannot
// start a message names nothing.
TEST(Message, NameAndBodyStartInAHeadAreKnownOnceTheirBytesAreThere) {
  const Bytes whole = Request("Svc", "Op");
  // 23 header bytes (4 magic, 3 single bytes, 16 client id), then "Svc" as 4 + 3 and "Op" as 4 +
  // 2, giving 36 bytes before the body.
  const std::size_t named = 23 + 4 + 3 + 4 + 2;
  // Every cut that ends before the second name is complete (empty, mid-magic, just past the client
  // id, one byte short of "Op") must answer nullopt, meaning not enough bytes yet.
  for (std::size_t size : {std::size_t{0}, std::size_t{3}, std::size_t{23}, named - 1})
    EXPECT_EQ(ReadMessageHead(ByteView(whole).first(size), 256), std::nullopt) << size;
  EXPECT_EQ(ReadMessageHead(ByteView(whole).first(named), 256)->name, "Op");
  EXPECT_TRUE(ReadMessageHead(ByteView(whole).first(named), 256)->body_start.empty());
  // With a 2-byte limit the names do not fit, yet a head is still returned with an empty name, so
  // an over-long name is told apart from a head that is merely too short.
  EXPECT_EQ(ReadMessageHead(whole, 2)->name, "") << "a name over the limit";
  // Enough bytes that do not start with the magic give a head that names nothing, rather than
  // nullopt.
  const Bytes other = ByteBuilder().Text("POST / HTTP/1.1");
  EXPECT_EQ(ReadMessageHead(other, 256)->name, "");

  const Bytes values = ByteBuilder().Str("token").Str(std::string(1000, 'v'));
  // body_start is always taken from the inflated values, so the compressed and plain forms must
  // both give these first kJudgedBodyBytes bytes.
  const Bytes start(values.begin(), values.begin() + BinaryMessage::kJudgedBodyBytes);
  for (const std::uint8_t flags : {0, 1}) {
    SCOPED_TRACE(flags == 1 ? "compressed" : "plain");
    const Bytes message = HeaderWith(flags == 1 ? Compress(values) : values, flags);
    EXPECT_EQ(ReadMessageHead(message, 256)->body_start, start);
    // Only 30 body bytes follow the names. For a compressed body that is a fragment of the deflate
    // stream, so body_start may be shorter but must still be a prefix of the values.
    const std::optional<MessageHead> cut = ReadMessageHead(ByteView(message).first(named + 30), 256);
    ASSERT_TRUE(cut);
    EXPECT_TRUE(std::equal(cut->body_start.begin(), cut->body_start.end(), values.begin()))
        << "a part of the body gives a part of its start";
  }
}

// Whatever level a body pays for (stored when small or when its sample does not shrink,
// deflated otherwise), it comes back whole, noise is stored, and text still shrinks.
TEST(MessageCompression, EveryBodyComesBackWholeAndTextShrinks) {
  std::uint32_t state = 7;
  auto noise = [&state](std::size_t size) {
    Bytes bytes(size);
    // A linear congruential step, keeping bits 24 to 31 of the state. Starting from 7 the sequence
    // is repeatable, and its bytes look random enough that deflate cannot shrink them.
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>((state = state * 1664525 + 1013904223) >> 24);
    return bytes;
  };
  auto text = [](std::size_t size) {
    Bytes bytes(size);
    // Repeats an 11-character phrase, which deflate shrinks very well.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>("help call, "[i % 11]);
    return bytes;
  };
  // Sizes cover empty, tiny, just under 256, and 16 and 64 KiB of both kinds, so each level the
  // encoder can choose is exercised.
  for (const Bytes& body : {Bytes(), text(10), noise(255), text(16 << 10), noise(16 << 10), noise(64 << 10),
                            text(64 << 10)}) {
    const Bytes compressed = Compress(body);
    // A limit one byte above the true size, so a correct body is never refused for size.
    EXPECT_EQ(Decompress(compressed, body.size() + 1), body) << body.size();
  }
  // 65536 bytes of a repeating phrase must come out under 1024 bytes.
  EXPECT_LT(Compress(text(64 << 10)).size(), std::size_t{1} << 10);
  // Stored blocks add framing, so incompressible noise comes out slightly larger than the 65536
  // bytes it holds.
  EXPECT_GT(Compress(noise(64 << 10)).size(), std::size_t{64} << 10) << "noise is stored";
  // Six bits a byte, as base64 holds: spread over few values, so still deflated.
  Bytes six_bits = noise(64 << 10);
  // Maps each byte to one of 64 values starting at '0'. Six bits of randomness per byte leave
  // deflate room to save about a quarter, and the test asks for under 57344 bytes, seven eighths
  // of 64 KiB.
  for (auto& byte : six_bits) byte = static_cast<std::uint8_t>('0' + (byte & 63));
  EXPECT_LT(Compress(six_bits).size(), (std::size_t{64} << 10) * 7 / 8);
}

TEST(Message, RequestRoundTripsWithNamesClientAndValues) {
  BinaryMessage sent(TestRegistry());
  sent.Initialize(MessageKind::Request, "Svc", "Op").WriteInteger("a", -5);
  BinaryMessage received(TestRegistry());
  // The sender never called SetClient, so both sides must agree on the default client id the
  // writer puts in the header.
  ValueReader& r = received.Read(sent.Finish());
  EXPECT_EQ(received.Kind(), MessageKind::Request);
  EXPECT_EQ(received.InterfaceName(), "Svc");
  EXPECT_EQ(received.MessageName(), "Op");
  EXPECT_EQ(received.Client(), sent.Client());
  EXPECT_EQ(r.ReadInteger("a"), -5);
}

TEST(Message, ExceptionAnswerRaisesTheServerTextOnRead) {
  BinaryMessage answer(TestRegistry());
  answer.Initialize(MessageKind::Response, "Svc", "OpResponse");
  // Turning the response into an exception answer replaces its values with the server class name
  // and message.
  answer.InitializeException("EDatabaseError", "table missing");
  BinaryMessage client(TestRegistry());
  try {
    // Reading an exception answer does not return a reader; it raises at once.
    client.Read(answer.Finish());
    FAIL() << "no exception";
  } catch (const ServerException& e) {
    EXPECT_STREQ(e.what(), "An exception was raised on the server: table missing");
    EXPECT_EQ(e.ServerClassName(), "EDatabaseError");
    EXPECT_EQ(e.ServerMessage(), "table missing");
  }
}

// What a message was written with reads back as from the bytes it would travel as: its names and
// values (a Binary inside the values and one that ends them), the judgement's limit, an exception.
TEST(Message, WhatWasWrittenReadsBackAsItWouldTravel) {
  Binary inside;
  inside.data = {1, 2, 3};
  Binary last;
  last.data = Bytes(4000, 7);
  BinaryMessage message(TestRegistry());
  ValueWriter& w = message.Initialize(MessageKind::Request, "Svc", "Op");
  w.WriteString("s", "text");
  w.WriteBinary("inside", &inside);
  w.WriteInteger("i", 9);
  w.WriteBinary("last", &last);
  const Bytes travelled = message.Finish();
  // Copied after Finish, so the copy holds the same written values; the copy is used for the
  // judged read below.
  BinaryMessage copy(message);

  // ReadWritten reads what was written without a caller passing bytes, and must behave like Read
  // on the travelled form.
  ValueReader& r = message.ReadWritten();
  EXPECT_EQ(message.Kind(), MessageKind::Request);
  EXPECT_EQ(message.MessageName(), "Op");
  EXPECT_EQ(r.ReadString("s"), "text");
  EXPECT_EQ(r.ReadBinary("inside")->data, inside.data);
  EXPECT_EQ(r.ReadInteger("i"), 9);
  EXPECT_EQ(r.ReadBinary("last")->data, last.data);
  // Both Binary values, including the one that ends the values, were consumed exactly, so nothing
  // is left over.
  EXPECT_NO_THROW(message.ExpectNoMoreValues());
  BinaryMessage received(TestRegistry());
  received.Read(travelled).ReadString("s");
  // Reader() returns the reader Read returned, so the values continue from where the previous read
  // stopped.
  EXPECT_EQ(received.Reader().ReadBinary("inside")->data, inside.data);
  received.Reader().ReadInteger("i");
  EXPECT_EQ(received.Reader().ReadBinary("last")->data, last.data);

  EXPECT_EQ(
      ErrorTextOf<StreamError>([&] {
        // The written body is over 4000 bytes, so a 100-byte narrowing refuses it. The text is the
        // reason alone, as for an uncompressed body over the limit in the judgement test below.
        copy.ReadWritten([](const std::string&, ByteView) { return BinaryMessage::Narrowing{100, "Op takes 100"}; });
      }),
      "Op takes 100");
  // Replacing the written values with an exception makes ReadWritten raise the ServerException a
  // client would see.
  message.InitializeException("EDatabaseError", "table missing");
  EXPECT_EQ(ErrorTextOf<ServerException>([&] { message.ReadWritten(); }),
            "An exception was raised on the server: table missing");
}

// Zeros that inflate to `size` bytes. The cases are made in every process of this program, so a
// case's bomb stays just past its limit.
Bytes ZlibBomb(std::size_t size = std::size_t{64} << 20) { return HeaderWith(Compress(Bytes(size, 0))); }

// A valid compressed body of ten bytes, followed by one stray zero byte after the end of the
// deflate stream.
Bytes WithTrailingByte() {
  Bytes body = Compress(Bytes(10, 7));
  body.push_back(0);
  return HeaderWith(body);
}

// Drops the last 3 bytes of a Request, which fall inside its compressed body, so the deflate
// stream never reaches its end.
Bytes CutShort() {
  Bytes bytes = Request("Svc", "Op");
  bytes.resize(bytes.size() - 3);
  return bytes;
}

// One malformed message with the exact error text expected; options default to the reader's own
// limits unless a case sets them.
struct BadMessageCase {
  std::string name;
  Bytes input;
  std::string error;
  ReaderOptions options{};
};

// Makes gtest print the case name instead of dumping the input bytes.
void PrintTo(const BadMessageCase& c, std::ostream* os) { *os << c.name; }

class MessageBadInput : public ::testing::TestWithParam<BadMessageCase> {};

TEST_P(MessageBadInput, RaisesItsError) {
  // Each case reads its bytes with its own options and must raise a StreamError with exactly its
  // text.
  BinaryMessage message(TestRegistry(), GetParam().options);
  EXPECT_EQ(ErrorTextOf<StreamError>([&] { message.Read(GetParam().input); }), GetParam().error);
}

// In order, the cases check magic, version, kind, flags, name length and size, then the compressed
// body. BadFlags uses 0x81, which is 129. NameTooLong has 300 bytes against the 256-byte default.
// ZlibBomb inflates 2 MiB of zeros against a 1 MiB limit, which is 1048576 bytes.
INSTANTIATE_TEST_SUITE_P(
    All, MessageBadInput,
    ::testing::Values(
        BadMessageCase{"Empty", {}, "Not a binary message"},
        BadMessageCase{"BadMagic", ByteBuilder().Text("XXXX").Append(Bytes(40, 0)), "Not a binary message"},
        BadMessageCase{"BadVersion", ByteBuilder().Text("VXBM").U8(9).Append(Bytes(40, 0)), "Unsupported message version 9"},
        BadMessageCase{"BadKind", ByteBuilder().Text("VXBM").U8(1).U8(7).Append(Bytes(40, 0)), "Invalid message kind 7"},
        BadMessageCase{"BadFlags", HeaderWith({}, 0x81), "Invalid message flags 129"},
        BadMessageCase{"NameBeyondEnd", ByteBuilder().Text("VXBM").U8(1).U8(1).U8(1).Append(ClientId{}).U32(1000).Text("Svc"),
                       "Invalid string length 1000"},
        BadMessageCase{"NameTooLong",
                       ByteBuilder().Text("VXBM").U8(1).U8(1).U8(1).Append(ClientId{}).Str(std::string(300, 'x')).Str("Op"),
                       "Message name longer than 256 bytes"},
        BadMessageCase{"CorruptBody", HeaderWith(Bytes{0x78, 0x9C, 0xFF, 0xFF}), "Corrupt compressed message body"},
        BadMessageCase{"TruncatedBody", CutShort(), "Compressed message body ends early"},
        BadMessageCase{"TrailingBytes", WithTrailingByte(), "Unexpected bytes after the compressed message body"},
        BadMessageCase{"ZlibBomb", ZlibBomb(std::size_t{2} << 20), "Decompressed message larger than 1048576 bytes",
                       ReaderOptions{.max_decompressed_size = 1 << 20}}),
    [](const auto& info) { return info.param.name; });

TEST(MessageBadInput, MessageOverTheSizeLimitIsRefusedBeforeReading) {
  const Bytes request = Request("Svc", "Op");
  // A limit one byte below the request's size refuses it whole, before any header field is read.
  BinaryMessage message(TestRegistry(), ReaderOptions{.max_message_size = request.size() - 1});
  EXPECT_THROW(message.Read(request), StreamError);
}

// A request inflates to four times the largest request, however well it compresses (a text of
// one letter compresses as well as a bomb); a byte more is refused, and the budget is given back.
TEST(MessageInflation, ABodyInflatesToItsAbsoluteLimitHoweverWellItCompresses) {
  // A 1 MiB largest request. The budget of 1 GiB is large enough that only the per-message
  // inflation limit can refuse here.
  constexpr std::size_t kMaxRequest = std::size_t{1} << 20;
  ByteBudget budget(std::size_t{1} << 30);
  const std::size_t limit = MaxInflatedRequest(kMaxRequest);
  // A string of limit - 4 bytes plus its 4-byte length inflates to exactly `limit` bytes.
  const Bytes largest = HeaderWith(Compress(ByteBuilder().Str(std::string(limit - 4, 'x')).bytes()));
  // The compressed form is under one five-hundredth of what it inflates to, so any refusal cannot
  // come from the compression ratio itself.
  ASSERT_LT(largest.size(), limit / 500);
  BinaryMessage message(TestRegistry(), RequestReaderOptions(kMaxRequest, budget));
  EXPECT_EQ(message.Read(largest).ReadString("s").size(), limit - 4);
  // One more character makes the inflated body limit + 1 bytes, just past the limit.
  const Bytes beyond = HeaderWith(Compress(ByteBuilder().Str(std::string(limit - 3, 'x')).bytes()));
  EXPECT_EQ(ErrorTextOf<StreamError>([&] { message.Read(beyond); }),
            "Decompressed message larger than " + std::to_string(limit) + " bytes");
  // After the refused read, nothing remains held: neither the earlier accepted body nor the
  // refused one keeps any budget.
  EXPECT_EQ(budget.InUse(), 0u);
}

// A judgement sees the name and the body's first bytes before the body is inflated; the limit it
// sets holds as received and as inflated, and its refusal says why.
TEST(MessageInflation, AJudgementNarrowsTheLimitsByTheNameAndTheBodysStart) {
  // "small" takes 4 + 5 bytes and the long string 4 + 4000, so 4013 bytes of values, well over the
  // judged limit of 1000.
  const Bytes values = ByteBuilder().Str("small").Str(std::string(4000, 'v'));
  const BinaryMessage::Judge judge = [&](const std::string& name, ByteView body_start) {
    EXPECT_EQ(name, "Op");
    EXPECT_TRUE(std::equal(body_start.begin(), body_start.end(), values.begin()));
    // The values are longer than kJudgedBodyBytes, so the judge gets exactly that many bytes, the
    // start of the inflated values.
    EXPECT_EQ(body_start.size(), BinaryMessage::kJudgedBodyBytes);
    return BinaryMessage::Narrowing{1000, "Op takes at most 1000 bytes"};
  };
  BinaryMessage message(TestRegistry());
  // A plain body's size is known before reading, so it is refused with the judge's reason alone.
  EXPECT_EQ(ErrorTextOf<StreamError>([&] { message.Read(HeaderWith(values, 0), judge); }), "Op takes at most 1000 bytes");
  // A compressed body is refused while inflating, once it passes 1000 bytes, and the text joins
  // the size refusal with the reason.
  EXPECT_EQ(ErrorTextOf<StreamError>([&] { message.Read(HeaderWith(Compress(values)), judge); }),
            "Decompressed message larger than 1000 bytes: Op takes at most 1000 bytes");
  // A default Narrowing sets no limit, so the same compressed body reads normally.
  EXPECT_EQ(message.Read(HeaderWith(Compress(values)), [](const std::string&, ByteView) {
                     return BinaryMessage::Narrowing{};
                   }).ReadString("s"), "small");
}

TEST(MessageInflation, BodiesHeldAtOnceShareOneBudget) {
  // 3 << 19 is 1572864 bytes, 1.5 MiB. One body of 800000 bytes fits, but a second would bring the
  // total to 1600000.
  ByteBudget budget(std::size_t{3} << 19);
  const ReaderOptions options{.inflation_budget = &budget};
  const Bytes request = HeaderWith(Compress(Bytes(800'000, 0)));
  BinaryMessage first(TestRegistry(), options);
  // The first message keeps its inflated body, and so holds 800000 bytes of the budget after Read
  // returns.
  first.Read(request);
  BinaryMessage second(TestRegistry(), options);
  EXPECT_EQ(ErrorTextOf<StreamError>([&] { second.Read(request); }),
            "The server is inflating too many messages at once (1572864 bytes); try again later");
  // Reading a small message into `first` gives back the 800000 bytes it held, so the second large
  // body now fits.
  first.Read(HeaderWith(Compress(Bytes(10, 0))));
  EXPECT_NO_THROW(second.Read(request));
}

// A Binary read from a file as the message is finished travels as the same message as one held
// in memory: a client cannot tell them apart (the deflate blocks may differ, as the level is
// chosen by what each body shows of itself).
TEST(Message, AFileBackedBinaryTravelsAsTheSameMessageAsOneInMemory) {
  // Same as 3 MiB + 12345 bytes (3158073), since 12345 shares no bits with 3 << 20.
  Bytes data(std::size_t{3} << 20 | 12345);  // several slices of the file, and a part of one
  // A repeatable pattern that varies with each index, so a misplaced slice changes the bytes read
  // back.
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>((i * 7919) >> (i % 13));
  std::shared_ptr<FileBytes> file = FileBytes::Anonymous(::testing::TempDir());
  file->Append(data);

  // Writes values before and after the Binary, so a wrong length at the Binary would shift both
  // neighbours.
  auto answer = [](Binary binary) {
    BinaryMessage message(TestRegistry());
    message.SetClient(ClientId{7});
    ValueWriter& w = message.Initialize(MessageKind::Response, "Svc", "OpResponse");
    w.WriteInteger("before", 1);
    w.WriteBinary("report", &binary);
    w.WriteString("after", "end");
    return message;
  };
  const auto read_back = [&](const Bytes& bytes) {
    BinaryMessage message(TestRegistry());
    ValueReader& r = message.Read(bytes);
    EXPECT_EQ(r.ReadInteger("before"), 1);
    const std::unique_ptr<Binary> report = r.ReadBinary("report");
    EXPECT_EQ(r.ReadString("after"), "end");
    // A missing report gives empty bytes, so the comparison with `data` fails rather than
    // dereferencing null.
    return report == nullptr ? Bytes{} : report->data;
  };
  // A Binary with no bytes in memory, backed by the file; its bytes are read from the file only
  // while finishing.
  const BinaryMessage from_file = answer(Binary{{}, file});
  EXPECT_TRUE(from_file.HoldsFiles());
  EXPECT_EQ(read_back(from_file.Finish()), data);
  Bytes streamed;
  // FinishTo delivers the message in pieces; concatenated, they must read back the same as the
  // result of Finish.
  from_file.FinishTo([&](ByteView piece) { streamed.insert(streamed.end(), piece.begin(), piece.end()); });
  EXPECT_EQ(read_back(streamed), data);
  EXPECT_EQ(read_back(answer(Binary{data}).Finish()), data);
}

TEST(Message, BytesAfterTheValuesReadAreRefused) {
  BinaryMessage message(TestRegistry());
  ValueReader& r = message.Read(Request("Svc", "Op"));
  r.ReadInteger("a");
  // After "a", only the string "b" remains: a 4-byte length plus "text", which makes 8 bytes.
  EXPECT_EQ(ErrorTextOf<StreamError>([&] { message.ExpectNoMoreValues(); }),
            "Unexpected 8 bytes after the values of the message");
  r.ReadString("b");
  EXPECT_NO_THROW(message.ExpectNoMoreValues());
}

TEST(MessageProcessing, HandlerWritesTheAnswerIntoTheSameMessage) {
  // The handler reads 42 from the request, then re-initializes the same message as the answer, so
  // ProcessMessage returns the handler's response bytes.
  const Bytes answer = ProcessMessage(Request("Svc", "Op"), TestRegistry(), {}, [](BinaryMessage& m) {
    ValueReader& r = m.Reader();
    const std::int32_t a = r.ReadInteger("a");
    m.Initialize(MessageKind::Response, "Svc", "OpResponse").WriteInteger("Result", a + 1);
  });
  BinaryMessage client(TestRegistry());
  EXPECT_EQ(client.Read(answer).ReadInteger("Result"), 43);
  EXPECT_EQ(client.MessageName(), "OpResponse");
}

// A request and the server text the client must see once ProcessMessage turns the failure into an
// exception answer.
struct ProcessingErrorCase {
  std::string name;
  Bytes request;
  std::string server_text;
};

void PrintTo(const ProcessingErrorCase& c, std::ostream* os) { *os << c.name; }

class MessageProcessingError : public ::testing::TestWithParam<ProcessingErrorCase> {};

TEST_P(MessageProcessingError, AnswersAnExceptionMessage) {
  // Failures in the request itself (no names, not a message) and a handler that throws must all
  // come back as an exception answer rather than escape ProcessMessage.
  const Bytes answer = ProcessMessage(GetParam().request, TestRegistry(), {}, [](BinaryMessage& m) {
    if (m.MessageName() == "Fail") throw std::runtime_error("handler failed");
    m.Initialize(MessageKind::Response, "Svc", "OpResponse");
  });
  BinaryMessage client(TestRegistry());
  EXPECT_EQ(ErrorTextOf<ServerException>([&] { client.Read(answer); }),
            "An exception was raised on the server: " + GetParam().server_text);
}

// An exception answer names the call by the first 40 characters of its names, as its text names a
// value: however long the names were, the caller still reads the server's exception.
TEST(MessageProcessing, AnExceptionAnswerCutsTheNamesOfTheRequest) {
  // The cut counts characters, not bytes, so a two-byte character must never be split.
  const std::string accented = "\xC3\xA9";  // two bytes, one character
  std::string long_accented;
  for (int i = 0; i < 128; ++i) long_accented += accented;
  std::string forty_accented;
  for (int i = 0; i < 40; ++i) forty_accented += accented;
  // 256 'n' cut to 40. 128 two-byte characters cut to 40 characters, which is 80 bytes. "Op" is
  // under the cut and stays as it is.
  const std::pair<std::string, std::string> cases[] = {
      {std::string(256, 'n'), std::string(40, 'n')}, {long_accented, forty_accented}, {"Op", "Op"}};
  for (const auto& [name, answered] : cases) {
    const Bytes answer = ProcessMessage(Request(name, name), TestRegistry(), {},
                                        [](BinaryMessage&) { throw std::runtime_error("refused"); });
    const Bytes expected_header =
        ByteBuilder().Text("VXBM").U8(1).U8(3).U8(1).Append(ClientId{}).Str(answered).Str(answered);
    ASSERT_GT(answer.size(), expected_header.size());
    // Comparison starts past the first 23 bytes (magic, version, kind, flags and client id), so
    // only the two cut names are checked against the expected header.
    EXPECT_TRUE(std::equal(expected_header.begin() + 23, expected_header.end(), answer.begin() + 23)) << answered;
    BinaryMessage client(TestRegistry());
    EXPECT_EQ(ErrorTextOf<ServerException>([&] { client.Read(answer); }),
              "An exception was raised on the server: refused");
  }
}

INSTANTIATE_TEST_SUITE_P(
    All, MessageProcessingError,
    ::testing::Values(ProcessingErrorCase{"NoInterfaceName", Request("", "Op"), "The message does not have an interface name"},
                      ProcessingErrorCase{"NoMessageName", Request("Svc", ""), "The message does not have a name"},
                      ProcessingErrorCase{"HandlerRaises", Request("Svc", "Fail"), "handler failed"},
                      ProcessingErrorCase{"NotAMessage", Bytes{1, 2, 3}, "Not a binary message"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace vex::rpc::testing
