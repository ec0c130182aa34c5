#include <gtest/gtest.h>

#include "platform/rpc/binary_message.h"
#include "platform/rpc/errors.h"
#include "platform/rpc/file_bytes.h"
#include "platform/rpc/inflation_budget.h"
#include "platform/rpc/tests/error_text.h"
#include "platform/rpc/message_processing.h"
#include "platform/rpc/tests/byte_builder.h"
#include "platform/rpc/tests/test_types.h"
#include "platform/rpc/zlib_codec.h"

namespace vex::rpc::testing {
namespace {

Bytes Request(std::string_view interface_name, std::string_view name) {
  BinaryMessage message(TestRegistry());
  ValueWriter& w = message.Initialize(MessageKind::Request, interface_name, name);
  w.WriteInteger("a", 42);
  w.WriteString("b", "text");
  return message.Finish();
}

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
  EXPECT_TRUE(Decompress(body, 100).empty());
}

// The name is known from the first bytes on, whatever follows; a head too short to tell says so,
// and one that cannot start a message names nothing.
TEST(Message, NameInAHeadIsKnownOnceItsBytesAreThere) {
  const Bytes whole = Request("Svc", "Op");
  const std::size_t named = 23 + 4 + 3 + 4 + 2;
  for (std::size_t size : {std::size_t{0}, std::size_t{3}, std::size_t{23}, named - 1})
    EXPECT_EQ(MessageNameInHead(ByteView(whole).first(size), 256), std::nullopt) << size;
  EXPECT_EQ(MessageNameInHead(ByteView(whole).first(named), 256), "Op");
  EXPECT_EQ(MessageNameInHead(whole, 256), "Op");
  EXPECT_EQ(MessageNameInHead(whole, 2), "") << "a name over the limit";
  const Bytes other = ByteBuilder().Text("POST / HTTP/1.1");
  EXPECT_EQ(MessageNameInHead(other, 256), "");
}

// Whatever level a body pays for (stored when small or when its sample does not shrink,
// deflated otherwise), it comes back whole, noise is stored, and text still shrinks.
TEST(MessageCompression, EveryBodyComesBackWholeAndTextShrinks) {
  std::uint32_t state = 7;
  auto noise = [&state](std::size_t size) {
    Bytes bytes(size);
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>((state = state * 1664525 + 1013904223) >> 24);
    return bytes;
  };
  auto text = [](std::size_t size) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>("help call, "[i % 11]);
    return bytes;
  };
  for (const Bytes& body : {Bytes(), text(10), noise(255), text(16 << 10), noise(16 << 10), noise(64 << 10),
                            text(64 << 10)}) {
    const Bytes compressed = Compress(body);
    EXPECT_EQ(Decompress(compressed, body.size() + 1), body) << body.size();
  }
  EXPECT_LT(Compress(text(64 << 10)).size(), std::size_t{1} << 10);
  EXPECT_GT(Compress(noise(64 << 10)).size(), std::size_t{64} << 10) << "noise is stored";
  // Six bits a byte, as base64 holds: spread over few values, so still deflated.
  Bytes six_bits = noise(64 << 10);
  for (auto& byte : six_bits) byte = static_cast<std::uint8_t>('0' + (byte & 63));
  EXPECT_LT(Compress(six_bits).size(), (std::size_t{64} << 10) * 7 / 8);
}

TEST(Message, RequestRoundTripsWithNamesClientAndValues) {
  BinaryMessage sent(TestRegistry());
  sent.Initialize(MessageKind::Request, "Svc", "Op").WriteInteger("a", -5);
  BinaryMessage received(TestRegistry());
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
  answer.InitializeException("EDatabaseError", "table missing");
  BinaryMessage client(TestRegistry());
  try {
    client.Read(answer.Finish());
    FAIL() << "no exception";
  } catch (const ServerException& e) {
    EXPECT_STREQ(e.what(), "An exception was raised on the server: table missing");
    EXPECT_EQ(e.ServerClassName(), "EDatabaseError");
    EXPECT_EQ(e.ServerMessage(), "table missing");
  }
}

Bytes HeaderWith(ByteView body, std::uint8_t flags = 1) {
  return ByteBuilder().Text("VXBM").U8(1).U8(1).U8(flags).Append(ClientId{}).Str("Svc").Str("Op").Append(body);
}

// Zeros that inflate to `size` bytes. The cases are made in every process of this program, so a
// case's bomb stays just past its limit.
Bytes ZlibBomb(std::size_t size = std::size_t{64} << 20) { return HeaderWith(Compress(Bytes(size, 0))); }

Bytes WithTrailingByte() {
  Bytes body = Compress(Bytes(10, 7));
  body.push_back(0);
  return HeaderWith(body);
}

Bytes CutShort() {
  Bytes bytes = Request("Svc", "Op");
  bytes.resize(bytes.size() - 3);
  return bytes;
}

struct BadMessageCase {
  std::string name;
  Bytes input;
  std::string error;
  ReaderOptions options{};
};

void PrintTo(const BadMessageCase& c, std::ostream* os) { *os << c.name; }

class MessageBadInput : public ::testing::TestWithParam<BadMessageCase> {};

TEST_P(MessageBadInput, RaisesItsError) {
  BinaryMessage message(TestRegistry(), GetParam().options);
  EXPECT_EQ(ErrorTextOf<StreamError>([&] { message.Read(GetParam().input); }), GetParam().error);
}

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
  BinaryMessage message(TestRegistry(), ReaderOptions{.max_message_size = request.size() - 1});
  EXPECT_THROW(message.Read(request), StreamError);
}

TEST(MessageInflation, BodyInflatingFarBeyondItsSizeIsRefusedAtTheRatioLimit) {
  InflationBudget budget(std::size_t{1} << 30);
  const Bytes bomb = ZlibBomb();
  BinaryMessage message(TestRegistry(), RequestReaderOptions(kDefaultMaxRequestBytes, budget));
  EXPECT_EQ(ErrorTextOf<StreamError>([&] { message.Read(bomb); }),
            "Decompressed message larger than " + std::to_string(InflatedSizeLimit(message.Options(), bomb.size() - HeaderWith({}).size())) +
                " bytes");
  EXPECT_LT(InflatedSizeLimit(message.Options(), bomb.size()), std::size_t{8} << 20);
  EXPECT_EQ(budget.InUse(), 0u);
}

TEST(MessageInflation, SmallBodiesMayInflateToTheFloorWhateverTheirRatio) {
  InflationBudget budget(std::size_t{1} << 30);
  BinaryMessage message(TestRegistry(), RequestReaderOptions(kDefaultMaxRequestBytes, budget));
  const Bytes zeros(kInflationFloor, 0);
  EXPECT_EQ(message.Read(HeaderWith(Compress(zeros))).ReadString("s").size(), 0u);
}

TEST(MessageInflation, BodiesHeldAtOnceShareOneBudget) {
  InflationBudget budget(std::size_t{3} << 19);
  const ReaderOptions options{.inflation_budget = &budget};
  const Bytes request = HeaderWith(Compress(Bytes(800'000, 0)));
  BinaryMessage first(TestRegistry(), options);
  first.Read(request);
  BinaryMessage second(TestRegistry(), options);
  EXPECT_EQ(ErrorTextOf<StreamError>([&] { second.Read(request); }),
            "The server is inflating too many messages at once (1572864 bytes); try again later");
  first.Read(HeaderWith(Compress(Bytes(10, 0))));
  EXPECT_NO_THROW(second.Read(request));
}

// A Binary read from a file as the message is finished travels as the same message as one held
// in memory: a client cannot tell them apart (the deflate blocks may differ, as the level is
// chosen by what each body shows of itself).
TEST(Message, AFileBackedBinaryTravelsAsTheSameMessageAsOneInMemory) {
  Bytes data(std::size_t{3} << 20 | 12345);  // several slices of the file, and a part of one
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>((i * 7919) >> (i % 13));
  std::shared_ptr<FileBytes> file = FileBytes::Anonymous(::testing::TempDir());
  file->Append(data);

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
    return report == nullptr ? Bytes{} : report->data;
  };
  const BinaryMessage from_file = answer(Binary{{}, file});
  EXPECT_TRUE(from_file.HoldsFiles());
  EXPECT_EQ(read_back(from_file.Finish()), data);
  Bytes streamed;
  from_file.FinishTo([&](ByteView piece) { streamed.insert(streamed.end(), piece.begin(), piece.end()); });
  EXPECT_EQ(read_back(streamed), data);
  EXPECT_EQ(read_back(answer(Binary{data}).Finish()), data);
}

TEST(Message, BytesAfterTheValuesReadAreRefused) {
  BinaryMessage message(TestRegistry());
  ValueReader& r = message.Read(Request("Svc", "Op"));
  r.ReadInteger("a");
  EXPECT_EQ(ErrorTextOf<StreamError>([&] { message.ExpectNoMoreValues(); }),
            "Unexpected 8 bytes after the values of the message");
  r.ReadString("b");
  EXPECT_NO_THROW(message.ExpectNoMoreValues());
}

TEST(MessageProcessing, HandlerWritesTheAnswerIntoTheSameMessage) {
  const Bytes answer = ProcessMessage(Request("Svc", "Op"), TestRegistry(), {}, [](BinaryMessage& m) {
    ValueReader& r = m.Reader();
    const std::int32_t a = r.ReadInteger("a");
    m.Initialize(MessageKind::Response, "Svc", "OpResponse").WriteInteger("Result", a + 1);
  });
  BinaryMessage client(TestRegistry());
  EXPECT_EQ(client.Read(answer).ReadInteger("Result"), 43);
  EXPECT_EQ(client.MessageName(), "OpResponse");
}

struct ProcessingErrorCase {
  std::string name;
  Bytes request;
  std::string server_text;
};

void PrintTo(const ProcessingErrorCase& c, std::ostream* os) { *os << c.name; }

class MessageProcessingError : public ::testing::TestWithParam<ProcessingErrorCase> {};

TEST_P(MessageProcessingError, AnswersAnExceptionMessage) {
  const Bytes answer = ProcessMessage(GetParam().request, TestRegistry(), {}, [](BinaryMessage& m) {
    if (m.MessageName() == "Fail") throw std::runtime_error("handler failed");
    m.Initialize(MessageKind::Response, "Svc", "OpResponse");
  });
  BinaryMessage client(TestRegistry());
  EXPECT_EQ(ErrorTextOf<ServerException>([&] { client.Read(answer); }),
            "An exception was raised on the server: " + GetParam().server_text);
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
