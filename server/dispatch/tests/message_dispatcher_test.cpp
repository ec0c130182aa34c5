/*
 * Drives the message dispatcher in three ways: binary requests built by hand, calls through the
 * fixture's proxy on the in-memory channel, and SOAP text passed to ProcessSoap. Separate
 * ServerDispatch objects are built for the size limits. The tests cover the special short
 * requests, pooled service objects and their activation, name lookup and its error texts, values
 * that are not text, surplus bytes, oversized and inflating bodies, and the judging of a request's
 * limit from its first bytes. Many tests check that made_ stayed empty, which shows that a refused
 * request never asked the factory for a service object.
 */
#include "server/dispatch/message_dispatcher.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>
#include <thread>

#include "platform/rpc/tests/byte_builder.h"
#include "platform/rpc/tests/peak_memory.h"
#include "server/dispatch/soap_xml.h"
#include "server/dispatch/tests/dispatch_fixture.h"
#include "vexlib/definition.h"
#include "vexlib/testing/samples.h"

namespace vex::dispatch::testing {
namespace {

// Copies the definition bytes into a string so they can be compared with an answer's Text().
std::string DefinitionText() {
  rpc::ByteView definition = contract::ServiceDefinition();
  return std::string(definition.begin(), definition.end());
}

// A request of zero or four zero bytes is not read as a message. It is answered with the service
// definition, without any service call.
TEST_F(DispatchTest, EmptyAndFourByteRequestsGetTheServiceDefinition) {
  for (size_t size : {0u, 4u}) {
    DispatchAnswer answer = Process(rpc::Bytes(size, 0));
    EXPECT_FALSE(answer.is_exception);
    EXPECT_EQ(answer.Text(), DefinitionText()) << size << " bytes";
  }
  EXPECT_NE(DefinitionText().find("<Library Name=\"VexLib\""), std::string::npos);
  EXPECT_TRUE(made_.empty()) << "no service call";
}

// A request of exactly five zero bytes is the probe and gets the fixed acknowledgement.
TEST_F(DispatchTest, TheFiveByteProbeIsAcknowledged) {
  DispatchAnswer answer = Process(rpc::Bytes(5, 0));
  EXPECT_FALSE(answer.is_exception);
  EXPECT_EQ(answer.Text(), kProbeAcknowledgement);
}

// The channel's lambda reads caller_ on every request, so changing it here reaches both calls. One
// pooled object serves both calls and is activated and deactivated around each one: 2 activations,
// 2 deactivations, inactive afterwards.
TEST_F(DispatchTest, ACallRunsOnAnActivatedPooledObject) {
  caller_ = {Transport::Http, "127.0.0.1"};
  EXPECT_EQ(proxy_->ServerVersion(), "test service");
  EXPECT_EQ(proxy_->ServerVersion(), "test service");
  ASSERT_EQ(made_.size(), 1u) << "the pooled object serves both calls";
  const TestService& service = *made_[0];
  EXPECT_EQ(service.Activations(), 2);
  EXPECT_EQ(service.Deactivations(), 2);
  EXPECT_FALSE(service.Active());
  EXPECT_EQ(service.LastCall().client, message_.Client());
  EXPECT_EQ(service.LastCall().message_name, "ServerVersion");
  EXPECT_EQ(service.LastCall().caller.transport, Transport::Http);
  EXPECT_EQ(service.LastCall().caller.remote_address, "127.0.0.1");
  EXPECT_EQ(service.LastCall().data_folder, "/srv/vex/");
  EXPECT_EQ(service.LastCall().events, &dispatch_.Events());
}

// The interface name is matched without regard to case. The operation name is matched exactly, as
// the OperationNameCase failure case shows.
TEST_F(DispatchTest, TheInterfaceNameIgnoresCase) {
  rpc::BinaryMessage answer(contract::Registry());
  EXPECT_EQ(answer.Read(Answer(Request("vexSERVICE", "ServerVersion"))).ReadString("Result"),
            "test service");
  EXPECT_EQ(answer.MessageName(), "ServerVersionResponse");
}

// The answer brings back a new audit object, so the proxy replaces the caller's pointer. The
// object first sent still encodes to the same bytes, which shows it was not changed in place.
TEST_F(DispatchTest, AnInOutObjectComesBackReplacedWhileTheCallersStaysAsItWas) {
  auto sent = std::shared_ptr<contract::TMachineAudit>(contract::testing::MakeSampleOf<contract::TMachineAudit>(3));
  const rpc::Bytes sent_bytes = contract::testing::Encode(sent.get());
  auto audit = sent;
  contract::TMachineExistsResult result{};
  EXPECT_EQ(proxy_->MachineExists("token", audit, result), contract::TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(result, contract::TMachineExistsResult::MACHINE_EXISTS);
  ASSERT_NE(audit, sent);
  EXPECT_EQ(audit->MachineName, sent->MachineName + " (seen)");
  EXPECT_EQ(audit->Software->Count(), sent->Software->Count());
  EXPECT_EQ(contract::testing::Encode(sent.get()), sent_bytes);
}

// The name field becomes the test-name suffix in the instantiation below, so each name must be
// unique and valid as a gtest name.
struct FailureCase {
  const char* name;
  const char* interface_name;
  const char* operation;
  const char* text;
};

class DispatchFailure : public DispatchTest, public ::testing::WithParamInterface<FailureCase> {};

// Each request is sent without values, so only the names decide the answer.
TEST_P(DispatchFailure, IsAnsweredWithItsException) {
  EXPECT_EQ(ExceptionText(Request(GetParam().interface_name, GetParam().operation)), GetParam().text);
  EXPECT_TRUE(made_.empty()) << "no service object was needed";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DispatchFailure,
    ::testing::Values(
        FailureCase{"NoInterfaceName", "", "ServerVersion", "The message does not have an interface name"},
        FailureCase{"NoMessageName", "VexService", "", "The message does not have a name"},
        FailureCase{"UnknownInterface", "VexMonitor", "ServerVersion",
                    "Class factory for interface VexMonitor not found"},
        FailureCase{"UnknownOperation", "VexService", "ServerVersionEx",
                    "Unknown method ServerVersionEx for interface VexService"},
        FailureCase{"OperationNameCase", "VexService", "serverversion",
                    "Unknown method serverversion for interface VexService"}),
    [](const auto& info) { return info.param.name; });

// The server's words when it answers the call with an exception; "answered" when it answers.
std::string RefusalOf(const std::function<void()>& call) {
  // Only a ServerException is turned into text; any other exception leaves the call and fails the
  // test.
  try {
    call();
  } catch (const rpc::ServerException& e) {
    return e.ServerMessage();
  }
  return "answered";
}

// A String value that is not text is refused as the request is read, naming it, before the
// operation runs; an operation that judges its texts itself gets them as they came.
TEST_F(DispatchTest, AValueThatIsNoTextIsRefusedNamingItUnlessItsOperationJudgesItsOwn) {
  auto audit = std::make_shared<contract::TMachineAudit>();
  // The refusal counts bytes from one: in "pc-\xFF" the 0xFF is the fourth byte. Likewise the NUL
  // in "tok\0en" and the 0x80 after "Subject" are bytes 4 and 8.
  audit->MachineName = "pc-\xFF";
  contract::TMachineExistsResult found{};
  const auto exists = [&] { proxy_->MachineExists("token", audit, found); };
  EXPECT_EQ(RefusalOf(exists), "The value of \"MachineName\" is not text: byte 4 (0xFF) is not UTF-8");
  std::int32_t total = 0;
  contract::TResultCode code{};
  // The explicit length 6 keeps the embedded NUL; built from the literal alone, the string would
  // stop at it.
  EXPECT_EQ(RefusalOf([&] { proxy_->GetAppointmentsDA(std::string("tok\0en", 6), 1, 1, "", 0, 0, total, code); }),
            "The value of \"aAuthenticationCode\" is not text: byte 4 is a NUL");
  const std::string soap = "<s:Envelope xmlns:s=\"" + std::string(soap::kEnvelopeNamespace) +
                           "\"><s:Body><v:GetAppointmentsDA xmlns:v=\"urn:VexLib-VexService\"><aAuthenticationCode>"
                           "token</aAuthenticationCode><aPageNumber>1</aPageNumber><aPageSize>1</aPageSize><aOrderBy>"
                           "Subject\x80</aOrderBy><ARangeStart>2024-05-01T10:00:00.000</ARangeStart><ARangeEnd>"
                           "2024-05-01T11:00:00.000</ARangeEnd></v:GetAppointmentsDA></s:Body></s:Envelope>";
  // The SOAP answer is fault text rather than a ServerException, so the refusal is looked for
  // inside that text.
  const DispatchAnswer soap_answer = dispatch_.Dispatcher().ProcessSoap(soap, caller_);
  EXPECT_NE(soap_answer.Text().find("The value of \"aOrderBy\" is not text: byte 8 (0x80) is not UTF-8"),
            std::string_view::npos)
      << soap_answer.Text();

  // From here on, MachineExists receives its strings exactly as they came. The 0xFF byte therefore
  // reaches the service, and the service's " (seen)" is appended after it.
  dispatch_.Dispatcher().SetJudgesOwnTexts([](std::string_view operation) { return operation == "MachineExists"; });
  EXPECT_EQ(RefusalOf(exists), "answered");
  EXPECT_EQ(audit->MachineName, "pc-\xFF (seen)");
}

// A request with its last three bytes cut off, and 64 bytes of 0xFF, must each get some exception
// text; which text it is is not checked.
TEST_F(DispatchTest, AMalformedRequestIsAnsweredNotCrashedOn) {
  rpc::Bytes request = Request("VexService", "ServerVersion");
  request.resize(request.size() - 3);
  EXPECT_FALSE(ExceptionText(request).empty());
  EXPECT_FALSE(ExceptionText(rpc::Bytes(64, 0xFF)).empty());
}

TEST_F(DispatchTest, BytesAfterTheParametersAreRefused) {
  // The surplus value costs 4 bytes as an integer here, and 9 bytes as the fourth string "extra"
  // below. The refusal states those counts.
  rpc::Bytes request = Request("VexService", "ServerVersion", [](rpc::ValueWriter& w) { w.WriteInteger("extra", 1); });
  EXPECT_EQ(ExceptionText(request), "Unexpected 4 bytes after the values of the message");
  request = Request("VexService", "RegisterClient", [](rpc::ValueWriter& w) {
    for (const char* value : {"{00000000-0000-0000-0000-000000000001}", "", "token", "extra"}) w.WriteString("v", value);
  });
  EXPECT_EQ(ExceptionText(request), "Unexpected 9 bytes after the values of the message");
}

// A deflate stream of `inflated` zero bytes, about a thousandth of that in size.
rpc::Bytes DeflatedZeros(std::size_t inflated) {
  // Feeds the same 1 MiB zero buffer through deflate again and again until `inflated` bytes have
  // gone in. Only the last piece is passed with Z_FINISH, which ends the stream. For 300 MiB the
  // output buffer is about 1.2 MiB plus 4 KiB.
  z_stream z{};
  deflateInit(&z, Z_DEFAULT_COMPRESSION);
  const rpc::Bytes zeros(std::size_t{1} << 20, 0);
  rpc::Bytes out(inflated / 256 + 4096);  // zeros deflate to about a thousandth
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  for (std::size_t left = inflated; left > 0;) {
    const std::size_t piece = std::min(left, zeros.size());
    left -= piece;
    z.next_in = const_cast<Bytef*>(zeros.data());
    z.avail_in = static_cast<uInt>(piece);
    deflate(&z, left == 0 ? Z_FINISH : Z_NO_FLUSH);
  }
  // total_out is the number of bytes deflate wrote, so the buffer is cut to the stream's length.
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// Requests of 300 KB that would inflate to 300 MB each, eight at once: each is refused at the
// absolute limit or as soon as the shared budget is spent, so all of them together hold a bounded
// amount of memory (without the budget, each would take 256 MiB).
TEST_F(DispatchTest, InflationBombsAreRefusedWithinABoundedSum) {
  // A hand-built binary request whose values are the deflate stream of 300 MiB of zeros.
  const rpc::Bytes bomb = rpc::testing::ByteBuilder()
                              .Text("VXBM").U8(1).U8(1).U8(1).Append(rpc::ClientId{})
                              .Str("VexService").Str("ServerVersion")
                              .Append(DeflatedZeros(std::size_t{300} << 20));
  // Resetting first means the peak measures only these eight requests, not earlier tests.
  rpc::testing::ResetPeakMemory();
  const std::size_t peak_before = rpc::testing::PeakMemory();
  constexpr int kAtOnce = 8;
  std::vector<DispatchAnswer> answers(kAtOnce);
  std::vector<std::thread> senders;
  // Each thread writes only its own slot of answers. The vector is sized before the threads start,
  // so it never reallocates while they run. Capturing i by value gives each thread its own index.
  for (int i = 0; i < kAtOnce; ++i) senders.emplace_back([&, i] { answers[i] = Process(bomb); });
  for (std::thread& sender : senders) sender.join();
  // The bound of 1 GiB is half of what eight inflations of 256 MiB each would need.
  EXPECT_LT(rpc::testing::PeakMemory() - peak_before, std::size_t{1} << 30);
  for (const DispatchAnswer& answer : answers) {
    const std::string text = AnswerExceptionText(answer);
    // Whether a request hits the absolute limit or the shared budget depends on how the threads
    // interleave, so either text is accepted.
    EXPECT_TRUE(text.starts_with("Decompressed message larger than") ||
                text.starts_with("The server is inflating too many messages at once"))
        << text;
  }
  EXPECT_TRUE(made_.empty()) << "no service call";
}

// Diagnose throws inside the test service. The caller sees the server's text with the standard
// prefix in what(), and the object is deactivated and then reused by the next call.
TEST_F(DispatchTest, AnExceptionOfTheServiceReachesTheCallerAndTheObjectGoesBack) {
  try {
    proxy_->Diagnose();
    FAIL() << "no exception";
  } catch (const rpc::ServerException& e) {
    EXPECT_EQ(e.ServerMessage(), "unimplemented Diagnose");
    EXPECT_STREQ(e.what(), "An exception was raised on the server: unimplemented Diagnose");
  }
  ASSERT_EQ(made_.size(), 1u);
  EXPECT_EQ(made_[0]->Deactivations(), 1);
  EXPECT_EQ(proxy_->ServerVersion(), "test service");
  EXPECT_EQ(made_.size(), 1u) << "the same pooled object serves the next call";
}

// The host's body limit is the reader's: a raised limit lets a large request through to be
// read, a lowered one refuses it before reading.
TEST(ServerDispatch, ReadsRequestsUpToTheLimitItIsGiven) {
  // A request of 2 MiB of zeros is refused by size under the 1 MiB limit. Under the 4 MiB limit it
  // gets past the size check and fails in some other way, so only the refusal's prefix is
  // compared.
  const rpc::Bytes request(std::size_t{2} << 20, 0);
  const std::string refusal = "Message of 2097152 bytes exceeds the limit of ";
  for (const std::size_t limit : {std::size_t{1} << 20, std::size_t{4} << 20}) {
    ServerDispatch dispatch("/srv/vex/", [] { return std::unique_ptr<contract::IVexService>(); }, {}, {}, limit);
    const DispatchAnswer answer = dispatch.Dispatcher().ProcessBinary(request, {});
    const std::string text = AnswerExceptionText(answer);
    EXPECT_EQ(text.starts_with(refusal), limit < request.size()) << limit << ": " << text;
  }
}

// A request's limit is known from its first bytes on, on both channels: the dispatcher's own, with
// its holder, for an operation that takes a session and a token whose session has a holder for it
// ("valid token", held by 7, for any operation but GetAlert here), the sessionless size for any other
// (an operation that takes none, a token without a holder, bytes that name none by the time they
// reach that size), and not yet while the bytes end before the operation or its token.
TEST(ServerDispatch, JudgesARequestFromItsFirstBytes) {
  // Each case gives the expected limit and holder. A holder of 0 with limit 0 means "not yet":
  // more bytes are needed before a judgement.
  constexpr std::size_t kMax = std::size_t{1} << 20;
  constexpr std::size_t kSessionless = 1000;
  ServerDispatch dispatch("/srv/vex/", [] { return std::unique_ptr<contract::IVexService>(); },
                          [](std::string_view token) { return token == "valid token"; }, {}, kMax);
  dispatch.Dispatcher().SetSessionlessSize([] { return kSessionless; });
  dispatch.Dispatcher().SetSessionHolder([](std::string_view operation, std::string_view token) -> std::uint64_t {
    return token == "valid token" && operation != "GetAlert" ? 7 : 0;
  });
  auto binary = [](std::string_view operation, std::optional<std::string_view> token = std::nullopt) {
    rpc::BinaryMessage message(contract::Registry());
    rpc::ValueWriter& values = message.Initialize(rpc::MessageKind::Request, "VexService", operation);
    if (token) values.WriteString("aAuthenticationCode", *token);
    values.WriteString("more", std::string(40, 'm'));
    const rpc::Bytes bytes = message.Finish();
    return std::string(bytes.begin(), bytes.end());
  };
  // Keeps 23 header bytes, the same as the header built for the bomb above, then VexService and
  // GetUsers, each after a 4-byte length. The head therefore ends right after the operation name.
  const std::string named_only = binary("GetUsers").substr(0, 23 + 4 + 10 + 4 + 8);
  const std::string soap_body = "<?xml version=\"1.0\"?><s:Envelope xmlns:s=\"" + std::string(soap::kEnvelopeNamespace) +
                                "\"><s:Header/><s:Body>";
  auto soap = [&](std::string_view operation, std::string_view values) {
    return soap_body + "<v:" + std::string(operation) + " xmlns:v=\"urn:VexLib-VexService\">" + std::string(values);
  };
  struct Case {
    const char* name;
    bool soap;
    std::string head;
    RequestJudgement judged;
  };
  const RequestJudgement session{kMax, 7};
  const RequestJudgement sessionless{kSessionless, 0};
  const RequestJudgement not_yet{0, 0};
  // Cutting named_only.size() + 9 bytes stops partway into the token value. Cutting 40 bytes stops
  // before the operation name is complete.
  for (const Case& c : {
           Case{"a valid token", false, binary("GetUsers", "valid token"), session},
           Case{"a made-up token", false, binary("GetUsers", "made up"), sessionless},
           Case{"a token without a holder for the operation", false, binary("GetAlert", "valid token"), sessionless},
           Case{"a text too long for a token", false, binary("GetUsers", std::string(300, 't')), sessionless},
           Case{"a head that ends in the token", false, binary("GetUsers", "valid token").substr(0, named_only.size() + 9), not_yet},
           Case{"a head that ends before the token", false, named_only, not_yet},
           Case{"an operation without a session", false, binary("Logon"), sessionless},
           Case{"an operation the contract lacks", false, binary("Other", "valid token"), sessionless},
           Case{"an event operation", false, binary("GetEventsData", "valid token"), sessionless},
           Case{"no message", false, "POST / HTTP/1.1", sessionless},
           Case{"a head that ends in the name", false, binary("GetUsers").substr(0, 40), not_yet},
           Case{"SOAP with a valid token", true, soap("GetUsers", "<aAuthenticationCode>valid token</aAuthenticationCode>"), session},
           Case{"SOAP with a typed token", true,
                soap("GetUsers", "<aAuthenticationCode xsi:type=\"xsd:string\">valid token</aAuthenticationCode>"), session},
           Case{"SOAP with a made-up token", true, soap("GetUsers", "<aAuthenticationCode>made up</aAuthenticationCode>"), sessionless},
           Case{"SOAP with the token after another value", true,
                soap("GetUsers", "<aPageNumber>1</aPageNumber><aAuthenticationCode>valid token</aAuthenticationCode>"), sessionless},
           Case{"SOAP with a referenced token", true, soap("GetUsers", "<aAuthenticationCode href=\"#t\"/>"), sessionless},
           Case{"SOAP with a token in parts", true,
                soap("GetUsers", "<aAuthenticationCode>valid<!-- --> token</aAuthenticationCode>"), sessionless},
           Case{"SOAP that ends in the token", true, soap("GetUsers", "<aAuthenticationCode>valid to"), not_yet},
           Case{"SOAP without a session", true, soap("Logon", ""), sessionless},
           Case{"SOAP that ends in the Body", true, soap_body, not_yet},
           Case{"SOAP that names nothing within the size", true, soap_body + std::string(kSessionless, ' '), sessionless},
       }) {
    // Reinterprets the test text as bytes, because JudgeHead takes a byte view for both channels.
    const rpc::ByteView head(reinterpret_cast<const std::uint8_t*>(c.head.data()), c.head.size());
    const RequestJudgement judged = dispatch.Dispatcher().JudgeHead(c.soap, head);
    EXPECT_EQ(judged.limit, c.judged.limit) << c.name;
    EXPECT_EQ(judged.session_holder, c.judged.session_holder) << c.name;
  }
  // A request the host cannot serve gets the sessionless limit and no holder.
  const RequestJudgement unserved = dispatch.Dispatcher().JudgeUnserved();
  EXPECT_EQ(unserved.limit, kSessionless);
  EXPECT_EQ(unserved.session_holder, 0u);
}

// A whole SOAP request that holds more than the judgement of its head allows (the host looked at
// the head last when it was up to a quarter smaller) is refused before it is parsed, naming its
// operation by its first characters; one whose session has a holder is read.
TEST(ServerDispatch, AWholeSoapRequestBeyondItsJudgementIsRefusedUnparsed) {
  // The padding computed below expects the opening text to be shorter than kSessionless + 100.
  // Every request then comes to 100 bytes over the sessionless size, before its closing tags.
  constexpr std::size_t kSessionless = 1000;
  ServerDispatch dispatch("/srv/vex/", [] { return std::unique_ptr<contract::IVexService>(); },
                          [](std::string_view token) { return token == "valid token"; }, {}, std::size_t{1} << 20);
  dispatch.Dispatcher().SetSessionlessSize([] { return kSessionless; });
  dispatch.Dispatcher().SetSessionHolder(
      [](std::string_view, std::string_view token) -> std::uint64_t { return token == "valid token" ? 1 : 0; });
  auto envelope = [](const std::string& body) {
    const std::string text = "<s:Envelope xmlns:s=\"" + std::string(soap::kEnvelopeNamespace) + "\"><s:Body>" + body;
    return text + std::string(kSessionless + 100 - text.size(), ' ') + "</s:Body></s:Envelope>";
  };
  const std::string call = "<v:" + std::string(60, 'L') + " xmlns:v=\"urn:VexLib-VexService\"/>";
  struct Case {
    std::string request;
    std::string refusal;  // empty: read
  };
  for (const Case& c : {
           // With no operation the refusal says "a request". A 60-letter operation name is cut to
           // its first 40 letters and followed by "...".
           Case{envelope(""), "Without a valid session, a request takes a message of at most 1000 bytes"},
           Case{envelope(call), "Without a valid session, " + std::string(40, 'L') +
                                    "... takes a message of at most 1000 bytes"},
           Case{envelope("<v:GetUsers xmlns:v=\"urn:VexLib-VexService\"><aAuthenticationCode>valid token"
                         "</aAuthenticationCode></v:GetUsers>"),
                ""},
       }) {
    // The factory returns no object, so even a request that is read may be answered with an
    // exception. The check therefore looks only for the session refusal.
    const DispatchAnswer answer = dispatch.Dispatcher().ProcessSoap(c.request, {});
    EXPECT_EQ(answer.Text().find("Without a valid session") != std::string_view::npos, !c.refusal.empty())
        << answer.Text();
    if (!c.refusal.empty()) {
      EXPECT_NE(answer.Text().find(c.refusal), std::string_view::npos) << answer.Text();
    }
  }
}

class NoServiceTest : public ::testing::Test {
 protected:
  ServerDispatch dispatch_{"/srv/vex/", [] { return std::unique_ptr<contract::IVexService>(); }};
};

// A factory that returns an empty pointer is answered with an exception that names the interface,
// not with a crash.
TEST_F(NoServiceTest, AFactoryWithoutObjectIsAnsweredWithItsException) {
  rpc::BinaryMessage request(contract::Registry());
  request.Initialize(rpc::MessageKind::Request, "VexService", "ServerVersion");
  DispatchAnswer answer = dispatch_.Dispatcher().ProcessBinary(request.Finish(), {});
  EXPECT_EQ(AnswerExceptionText(answer), "Class factory did not return an instance of \"VexService\"");
}

}  // namespace
}  // namespace vex::dispatch::testing
