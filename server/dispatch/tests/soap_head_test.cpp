/*
 * Tests ReadSoapHead, a scan over the first bytes of a SOAP request that names the operation and
 * the text of its first parameter, against the full SoapRequest parse. One parameterized suite
 * hides decoy bodies and calls in headers, comments, processing instructions, attribute values,
 * CDATA and foreign namespaces. It checks the whole text and then every shorter prefix: a prefix
 * may yield nothing or the same answer, but never another operation. A second test lists inputs
 * where the scan must give up with an empty operation. A third reads the scan's work counter to
 * show that the bytes it examines grow linearly with crafted input.
 */
#include "server/dispatch/soap_head.h"

#include <gtest/gtest.h>

#include "platform/rpc/errors.h"
#include "server/dispatch/soap_message.h"
#include "vexlib/registry.h"

namespace vex::dispatch::soap {
namespace {

// Binds s to the envelope namespace, which the scan requires for Envelope and Body. With another
// namespace, or one spelled with character references, the scan names no operation.
constexpr std::string_view kEnvelope = "xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"";
// A GetUsers call whose first parameter text is T1. The cases place it where the scan must find it
// or must skip it.
constexpr std::string_view kCall =
    "<v:GetUsers xmlns:v=\"urn:VexLib-VexService\"><aAuthenticationCode>T1</aAuthenticationCode>"
    "<aPageNumber>1</aPageNumber></v:GetUsers>";

std::string Envelope(std::string_view inside) {
  return "<?xml version=\"1.0\"?><s:Envelope " + std::string(kEnvelope) + ">" + std::string(inside) + "</s:Envelope>";
}

// `piece` `count` times.
std::string Repeated(std::size_t count, const std::string& piece) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += piece;
  return text;
}

// `before`, a number and `after`, `count` times, numbered from 0.
std::string Numbered(std::size_t count, const std::string& before, const std::string& after) {
  std::string text;
  // Numbering keeps each name distinct, because XML forbids duplicate attributes. For example,
  // Numbered(2, " a", "=''") gives " a0='' a1=''".
  for (std::size_t i = 0; i < count; ++i) text += before + std::to_string(i) + after;
  return text;
}

struct HeadCase {
  const char* name;
  std::string text;
  const char* operation;  // as SoapRequest reads it
  // Expected to be empty where the first parameter has no text, is nil, or holds an entity
  // reference.
  const char* first_text;
};

class SoapHeadOf : public ::testing::TestWithParam<HeadCase> {};

// The scan finds the operation SoapRequest finds, with the text of its first parameter, and every
// shorter head either waits for more or already tells the same: no head ever names another.
TEST_P(SoapHeadOf, AgreesWithTheParseAndNoShorterHeadSaysOtherwise) {
  const HeadCase& c = GetParam();
  // The full parse is the reference, so a case holds only if SoapRequest names the same operation.
  SoapRequest parsed(c.text, contract::Registry(), rpc::ReaderOptions{});
  ASSERT_EQ(parsed.MessageName(), c.operation);
  const std::optional<SoapHead> whole = ReadSoapHead(c.text);
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->operation, c.operation);
  EXPECT_EQ(whole->first_text, c.first_text);
  // Scans every proper prefix, from empty up to one byte short of the whole text.
  for (std::size_t size = 0; size < c.text.size(); ++size) {
    const std::optional<SoapHead> head = ReadSoapHead(std::string_view(c.text).substr(0, size));
    // No head means the scan needs more bytes, and that is allowed at any size.
    if (!head) continue;
    ASSERT_EQ(head->operation, c.operation) << size << " bytes";
    // A prefix that ends inside the first parameter may leave first_text absent, so only a value
    // that is present must match.
    if (head->first_text) {
      ASSERT_EQ(*head->first_text, c.first_text) << size << " bytes";
    }
  }
}

// Most cases put an earlier Body or call where a scan matching on text alone would stop: inside
// the Header, under a prefix bound elsewhere, or in comments, processing instructions, attribute
// values and CDATA. Others show that Body is matched by namespace rather than by prefix, that the
// default namespace works, that an empty prefix is not the default, that a wrapper element counts
// as the operation, and that a nil value or one with references gives empty text.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoapHeadOf,
    ::testing::Values(
        HeadCase{"Plain", Envelope("<s:Body>" + std::string(kCall) + "</s:Body>"), "GetUsers", "T1"},
        HeadCase{"DecoyBodyInTheHeader",
                 Envelope("<s:Header><h:Body xmlns:h=\"urn:x\"><v:GetUsers xmlns:v=\"urn:VexLib-VexService\"/></h:Body>"
                          "</s:Header><s:Body><v:NewSupportRequest xmlns:v=\"urn:VexLib-VexService\"><aSupportRequest/>"
                          "</v:NewSupportRequest></s:Body>"),
                 "NewSupportRequest", ""},
        HeadCase{"BodyOfAnotherNamespaceFirst",
                 Envelope("<h:Body xmlns:h=\"urn:x\">" + std::string(kCall) +
                          "</h:Body><s:Body><v:Logon "
                          "xmlns:v=\"urn:VexLib-VexService\"><aSessionType>stWeb</aSessionType></v:Logon></s:Body>"),
                 "Logon", "stWeb"},
        HeadCase{"PrefixBoundElsewhereOnAnEarlierBody",
                 Envelope("<s:Body xmlns:s=\"urn:x\">" + std::string(kCall) +
                          "</s:Body><s:Body><v:Logon "
                          "xmlns:v=\"urn:VexLib-VexService\"/></s:Body>"),
                 "Logon", ""},
        HeadCase{
            "MarkupThatHidesTags",
            "<?xml version=\"1.0\"?><?pi <s:Body>?><!-- <s:Body><v:Logon/> --><s:Envelope " + std::string(kEnvelope) +
                "><s:Header><x a=\"&gt;\" b='></s:Header><s:Body>'><![CDATA[<s:Body><v:Logon>]]></x><y/></s:Header>"
                "<s:Body><!-- <v:Logon/> -->" +
                std::string(kCall) + "</s:Body></s:Envelope>",
            "GetUsers", "T1"},
        HeadCase{"BodyPrefixBoundOnTheBody",
                 "<e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\"><b:Body "
                 "xmlns:b=\"http://schemas.xmlsoap.org/soap/envelope/\">" +
                     std::string(kCall) + "</b:Body></e:Envelope>",
                 "GetUsers", "T1"},
        HeadCase{"DefaultNamespace",
                 "<Envelope xmlns=\"http://schemas.xmlsoap.org/soap/envelope/\"><Body><GetUsers "
                 "xmlns=\"urn:VexLib-VexService\"><aAuthenticationCode>T2</aAuthenticationCode></GetUsers></Body></"
                 "Envelope>",
                 "GetUsers", "T2"},
        HeadCase{"EmptyPrefixIsNotTheDefaultNamespace",
                 "<Envelope xmlns=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:=\"urn:x\"><:Body>" +
                     std::string(kCall) +
                     "</:Body><Body><v:Logon xmlns:v=\"urn:VexLib-VexService\"/></Body></Envelope>",
                 "Logon", ""},
        HeadCase{"WrappedCall",
                 Envelope("<s:Body><w:Wrap xmlns:w=\"urn:x\">" + std::string(kCall) + "</w:Wrap></s:Body>"), "Wrap",
                 ""},
        HeadCase{"NilToken",
                 Envelope("<s:Body><v:GetUsers xmlns:v=\"urn:VexLib-VexService\" "
                          "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"><aAuthenticationCode i:nil=\"true\">T3"
                          "</aAuthenticationCode></v:GetUsers></s:Body>"),
                 "GetUsers", ""},
        HeadCase{"TokenWithReferences",
                 Envelope("<s:Body><v:GetUsers xmlns:v=\"urn:VexLib-VexService\"><aAuthenticationCode>T&amp;4"
                          "</aAuthenticationCode></v:GetUsers></s:Body>"),
                 "GetUsers", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// What the scan cannot follow, or SoapRequest refuses, names no operation: the request is then
// held to the size of one without a session.
TEST(SoapHead, WhatItCannotFollowNamesNoOperation) {
  // Each input uses something the scan won't follow, such as a DOCTYPE, character references in
  // the namespace or an unquoted attribute. Some lack a proper first Body, or are a self-closed
  // envelope. One binds kMostEnvelopeBindings more prefixes on the envelope.
  for (const std::string& text : {
           std::string("<!DOCTYPE x><s:Envelope ") + std::string(kEnvelope) + "><s:Body>" + std::string(kCall),
           "<s:Envelope xmlns:s=\"urn:x\"><s:Body>" + std::string(kCall),
           "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope&#47;\"><s:Body>" + std::string(kCall),
           Envelope("<s:Body xmlns:s=\"http://schemas.xmlsoap.org/soap/&#101;nvelope/\">" + std::string(kCall)),
           Envelope("<s:Header/>"),
           Envelope("<s:Body/>" + std::string(kCall)),
           Envelope("<s:Body></s:Body><s:Body>" + std::string(kCall)),
           "<s:Envelope " + std::string(kEnvelope) + "/>",
           "<s:Envelope " + std::string(kEnvelope) + Numbered(kMostEnvelopeBindings, " xmlns:p", "=\"urn:x\"") +
               "><s:Body>" + std::string(kCall),
           "<s:Envelope " + std::string(kEnvelope) + "><s:Body><v:GetUsers a=b>",
       }) {
    // These inputs stop short of the end, yet the scan answers at once rather than waiting,
    // because it already knows that no operation will be named.
    const std::optional<SoapHead> head = ReadSoapHead(text);
    ASSERT_TRUE(head) << text;
    EXPECT_EQ(head->operation, "") << text;
  }
}

// A head shaped to make a scan work hard, `count` pieces of each of its parts.
struct HostileShape {
  const char* name;
  // Builds an input with count repetitions of each of its parts.
  std::string (*head)(std::size_t count);
};

std::string EnvelopeStart(const std::string& attributes) {
  return "<s:Envelope " + std::string(kEnvelope) + attributes + ">";
}

class SoapHeadWork : public ::testing::TestWithParam<HostileShape> {};

// However the head is shaped, the bytes a scan looks at grow as the head does: one four times as
// long costs about four times as much, not sixteen.
TEST_P(SoapHeadWork, GrowsAsTheHeadDoes) {
  // Since kCount << (2 * i) is 2000 for i = 0 and 8000 for i = 1, the second input has four times
  // as many pieces.
  constexpr std::size_t kCount = 2000;
  std::size_t work[2] = {0, 0};
  std::size_t size[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    const std::string head = GetParam().head(kCount << (2 * i));
    size[i] = head.size();
    // The second argument receives the number of bytes the scan looked at, and the returned head
    // is not needed here.
    ReadSoapHead(head, &work[i]);
  }
  // The larger input must really be over three times as long, or the ratio test below would prove
  // nothing.
  ASSERT_GT(size[1], 3 * size[0]);
  // The work ratio must stay under 4.5/4 of the size ratio, about 4.5 when the sizes quadruple,
  // where quadratic work would come near 16.
  EXPECT_LT(static_cast<double>(work[1]) / static_cast<double>(work[0]), 4.5 * size[1] / (4.0 * size[0]))
      << work[0] << " bytes looked at for " << size[0] << ", " << work[1] << " for " << size[1];
  // Also sets an absolute bound of fewer than eight looks per byte of input.
  EXPECT_LT(work[1], 8 * size[1]);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, SoapHeadWork,
    ::testing::Values(
        HostileShape{"AttributesOnTheEnvelopeAndBodiesOfNoNamespace",
                     [](std::size_t n) { return EnvelopeStart(Numbered(n, " a", "=''")) + Repeated(n, "<b:Body/>"); }},
        HostileShape{"BindingsOnTheEnvelopeAndBodiesOfOtherNamespaces",
                     [](std::size_t n) {
                       // Bindings are capped one below kMostEnvelopeBindings so the scan still
                       // follows them, since at the limit it gives up. Each b prefix is bound to
                       // another namespace, so none of the bodies counts.
                       return EnvelopeStart(Numbered(std::min<std::size_t>(n, kMostEnvelopeBindings - 1), " xmlns:b",
                                                     "='urn:x'") +
                                            Numbered(n, " a", "=''")) +
                              Numbered(n, "<b", ":Body/>");
                     }},
        HostileShape{"BindingsBeyondWhatTheScanFollows",
                     [](std::size_t n) {
                       // Far more bindings than the scan follows, and every body uses one of them.
                       return EnvelopeStart(Numbered(n, " xmlns:p", "='urn:x'")) + Repeated(n, "<p1:Body/>");
                     }},
        HostileShape{"BodiesBindingTheirOwnPrefix",
                     [](std::size_t n) {
                       // Each body rebinds its own prefix, carries attributes and is closed
                       // explicitly, so the scan must open and drop a binding per body.
                       return EnvelopeStart(Numbered(n, " a", "=''")) +
                              Repeated(n, "<b:Body xmlns:b='urn:x' c='' d=''></b:Body>");
                     }},
        HostileShape{"DeepNesting",
                     [](std::size_t n) { return EnvelopeStart("") + Repeated(n, "<s:Body xmlns:s='urn:x'>"); }},
        HostileShape{"CommentsAndCharacterData",
                     [](std::size_t n) {
                       // Comments and CDATA both hold Body tags that must be skipped without being
                       // read again.
                       return EnvelopeStart("") + Repeated(n, "<!-- <s:Body> --><h><![CDATA[<s:Body>]]></h>");
                     }},
        HostileShape{
            "AnOpenAttributeValue",
            [](std::size_t n) { return EnvelopeStart(Numbered(n, " a", "=''")) + Repeated(n, " b='<s:Body>"); }},
        HostileShape{"AFirstParameterWithManyAttributes",
                     [](std::size_t n) {
                       // The first parameter's start tag is never closed, so the scan keeps
                       // reading attributes while it looks for the parameter's text.
                       return EnvelopeStart("") +
                              "<s:Body><v:GetUsers xmlns:v='urn:VexLib-VexService'><aAuthenticationCode" +
                              Numbered(n, " a", "=''");
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vex::dispatch::soap
