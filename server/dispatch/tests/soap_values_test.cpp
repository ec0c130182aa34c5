// Values through the SOAP envelope: what the server writes it reads back, what another
// client writes by hand it reads, and what is malformed it refuses with a clear error.
#include <gtest/gtest.h>

#include "platform/rpc/errors.h"
#include "platform/rpc/tests/test_types.h"
#include "server/dispatch/soap_message.h"
#include "vex/lib/date_time.h"

namespace vex::dispatch::soap {
namespace {

using rpc::testing::TCircle;
using rpc::testing::TColor;
using rpc::testing::TNumbers;
using rpc::testing::TShape;
using rpc::testing::TShapes;

// A derived TCircle that covers each kind of value: a name with characters XML must escape, a
// weight beyond 32 bits, an enumeration, an array, a binary of all 256 byte values, and nested
// children.
std::unique_ptr<TCircle> SampleCircle() {
  auto circle = std::make_unique<TCircle>();
  circle->Name = "outer <&> \"ring\"";
  circle->Weight = -9'000'000'000;
  circle->Color = TColor::Blue;
  circle->Numbers->AddItem(3);
  circle->Numbers->AddItem(-1);
  circle->Radius = 2.5;
  circle->Filled = true;
  circle->Picture = std::make_unique<rpc::Binary>();
  for (int i = 0; i < 256; ++i) circle->Picture->data.push_back(static_cast<std::uint8_t>(i));
  circle->Children = std::make_unique<TShapes>();
  // The child has an empty child list, which is distinct from a null one.
  TShape& child = circle->Children->Add();
  child.Name = "inner";
  child.Children = std::make_unique<TShapes>();
  // A null entry in the list checks that nil array items survive the round trip.
  circle->Children->AddItem(nullptr);
  return circle;
}

// The same envelope as the dispatcher tests, but without the xsd prefix.
std::string Envelope(const std::string& body) {
  return R"(<?xml version="1.0" encoding="utf-8"?>
<soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/"
    xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:v="urn:VexLib-VexService">
  <soap:Body>)" + body + "</soap:Body></soap:Envelope>";
}

class SoapValues : public ::testing::Test {
 protected:
  const rpc::ClassRegistry& registry_ = rpc::testing::TestRegistry();
  rpc::ReaderOptions options_;
};

TEST_F(SoapValues, WhatTheServerWritesReadsBackTheSame) {
  auto circle = SampleCircle();
  TNumbers numbers;
  numbers.AddItem(42);
  const double when = lib::EncodeDateTime({2024, 2, 29, 13, 45, 30, 123}).value;
  // Leading and trailing blanks, CR LF and a tab must come back exactly, which XML whitespace
  // handling could otherwise change.
  const std::string text = " two\r\nlines\r\n\twith blanks ";

  SoapResponse response;
  // Initialize takes the library, interface and operation names, and the reader gives the
  // interface and message name back.
  rpc::ValueWriter& out = response.Initialize("VexLib", "VexService", "EchoResponse");
  out.WriteInteger("Result", -7);
  out.WriteInt64("aBig", 1LL << 40);
  out.WriteBoolean("aFlag", true);
  out.WriteDateTime("aWhen", when);
  out.WriteString("aText", text);
  out.WriteString("aEmpty", "");
  rpc::WriteEnumValue(out, "aColor", TColor::Blue);
  out.WriteStruct("aShape", circle.get());
  // A null struct, like the null binary below, is written as nil and read back as null.
  out.WriteStruct("aNoShape", nullptr);
  out.WriteArray("aNumbers", &numbers);
  out.WriteBinary("aNoPicture", nullptr);
  const std::string xml = response.Finish();

  SoapRequest request(xml, registry_, options_);
  EXPECT_EQ(request.InterfaceName(), "VexService");
  EXPECT_EQ(request.MessageName(), "EchoResponse");
  rpc::ValueReader& in = request.Values();
  EXPECT_EQ(in.ReadInteger("Result"), -7);
  EXPECT_EQ(in.ReadInt64("aBig"), 1LL << 40);
  EXPECT_TRUE(in.ReadBoolean("aFlag"));
  EXPECT_EQ(in.ReadDateTime("aWhen"), when);
  EXPECT_EQ(in.ReadString("aText"), text);
  EXPECT_EQ(in.ReadString("aEmpty"), "");
  EXPECT_EQ(rpc::ReadEnumValue<TColor>(in, "aColor"), TColor::Blue);
  std::unique_ptr<TShape> shape = rpc::ReadStructOf<TShape>(in, "aShape");
  // aShape is read as a TShape, but the value written was a TCircle. The message carries the
  // derived class, so the reader builds a TCircle.
  ASSERT_NE(dynamic_cast<TCircle*>(shape.get()), nullptr) << "the derived class travels";
  // Comparing the encodings compares every field at once, including the nested children.
  EXPECT_EQ(rpc::testing::Encode(shape.get()), rpc::testing::Encode(circle.get()));
  EXPECT_EQ(rpc::ReadStructOf<TShape>(in, "aNoShape"), nullptr);
  auto read_numbers = rpc::ReadArrayOf<TNumbers>(in, "aNumbers");
  ASSERT_EQ(read_numbers->Count(), 1);
  EXPECT_EQ(read_numbers->GetItem(0), 42);
  EXPECT_EQ(in.ReadBinary("aNoPicture"), nullptr);
}

TEST_F(SoapValues, ReadsWhatAnotherClientWrites) {
  // Parameters out of order, an inline struct, a multi-reference array, any prefixes.
  SoapRequest request(Envelope(R"(
    <v:Paint>
      <aShape xsi:type="v:TShape"><Name>plain</Name><Weight> 12 </Weight><Color>Red</Color>
        <Numbers href="#n1"/><Children xsi:nil="true"/><Picture>AAEC</Picture></aShape>
      <aCount>5</aCount>
    </v:Paint>
    <NumberList id="n1"><item>1</item><item>2</item><value>3</value></NumberList>)"),
                      registry_, options_);
  EXPECT_EQ(request.MessageName(), "Paint");
  rpc::ValueReader& in = request.Values();
  // Parameter names match regardless of case.
  EXPECT_EQ(in.ReadInteger("ACOUNT"), 5) << "names ignore case";
  // The reference to n1 resolves to the NumberList that lies after the operation. Its children
  // count whatever their element names are, and the blanks around Weight are accepted.
  auto shape = rpc::ReadStructOf<TShape>(in, "aShape");
  EXPECT_EQ(shape->Name, "plain");
  EXPECT_EQ(shape->Weight, 12);
  EXPECT_EQ(shape->Numbers->Count(), 3);
  EXPECT_EQ(shape->Numbers->GetItem(2), 3);
  EXPECT_EQ(shape->Children, nullptr);
  // AAEC is the base64 text for the bytes 0, 1, 2.
  EXPECT_EQ(shape->Picture->data, (std::vector<std::uint8_t>{0, 1, 2}));
}

struct MalformedCase {
  const char* name;
  std::string xml;
  const char* message;  // a part of the error text
};

// Parameterized over the cases, while sharing the registry and options of SoapValues.
class MalformedSoap : public SoapValues, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedSoap, IsRefusedWithAClearError) {
  // The refusal may come from the constructor or from a read, so both are inside the try. Reaching
  // FAIL means nothing threw, and an exception other than StreamError fails the test.
  try {
    SoapRequest request(GetParam().xml, registry_, options_);
    rpc::ReadStructOf<TShape>(request.Values(), "aShape");
    request.Values().ReadInteger("aCount");
    FAIL() << "accepted";
  } catch (const rpc::StreamError& error) {
    EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos)
        << error.what();
  }
}

// A complete set of TShape fields with the arrays and the picture nil. Cases cut it at Children or
// Picture and put in their own values.
const std::string kShapeFields =
    "<Name>n</Name><Weight>1</Weight><Color>Red</Color><Numbers xsi:nil='true'/>"
    "<Children xsi:nil='true'/><Picture xsi:nil='true'/>";

// The last two cases guard against expansion. In one, a list refers 64 times to the same shape
// with a 4000-byte picture, so following every reference would decode far more than the message
// holds. The other is a cycle of references, stopped by the nesting limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedSoap,
    ::testing::Values(
        MalformedCase{"NotXml", "<soap:Envelope", "Malformed SOAP message"},
        MalformedCase{"NoEnvelope", "<Envelope/>", "Not a SOAP envelope"},
        MalformedCase{"Dtd",
                      "<!DOCTYPE x [<!ENTITY big 'aaaaaaaaaa'>]>" +
                          Envelope("<v:Paint><aCount>&big;</aCount></v:Paint>"),
                      "document type declaration"},
        MalformedCase{"NoOperation", Envelope(""), "names no operation"},
        MalformedCase{"MissingValue", Envelope("<v:Paint><aShape xsi:nil='true'/></v:Paint>"),
                      "\"aCount\": missing"},
        MalformedCase{"NotANumber",
                      Envelope("<v:Paint><aShape xsi:nil='true'/><aCount>5x</aCount></v:Paint>"),
                      "\"aCount\": \"5x\" is not an integer in range"},
        MalformedCase{"NumberOutOfRange",
                      Envelope("<v:Paint><aShape xsi:nil='true'/><aCount>2147483648</aCount></v:Paint>"),
                      "not an integer in range"},
        MalformedCase{"UnknownReference", Envelope("<v:Paint><aShape href='#9'/></v:Paint>"),
                      "no element has the id \"9\""},
        MalformedCase{"UnknownClass",
                      Envelope("<v:Paint><aShape xsi:type='v:TSquare'/></v:Paint>"),
                      "unknown class \"TSquare\""},
        MalformedCase{"UnrelatedClass",
                      Envelope("<v:Paint><aShape xsi:type='v:TOther'/></v:Paint>"),
                      "class \"TOther\" where \"TShape\" is expected"},
        MalformedCase{"UnknownEnumName",
                      Envelope("<v:Paint><aShape><Children xsi:nil='true'/><Color>Green</Color>"
                               "</aShape></v:Paint>"),
                      "\"Green\" is not a value of TColor"},
        MalformedCase{"AnElementReferredToAgainAndAgain",
                      Envelope("<v:Paint><aShape href='#1'/></v:Paint><TShape id='1'>" +
                               kShapeFields.substr(0, kShapeFields.find("<Children")) + "<Children href='#2'/>" +
                               "<Picture>" + std::string(4000, 'A') + "</Picture></TShape><TShapes id='2'>" +
                               [] {
                                 // Sixty-four references to the one element with id 3.
                                 std::string items;
                                 for (int i = 0; i < 64; ++i) items += "<item href='#3'/>";
                                 return items;
                               }() +
                               "</TShapes><TShape id='3'>" + kShapeFields.substr(0, kShapeFields.find("<Picture")) +
                               "<Picture>" + std::string(4000, 'A') + "</Picture></TShape>"),
                      "the message refers to more values than it holds"},
        MalformedCase{"ReferenceCycle",
                      Envelope("<v:Paint><aShape href='#1'/></v:Paint><TShape id='1'>" +
                               kShapeFields.substr(0, kShapeFields.find("<Children")) +
                               "<Children href='#2'/></TShape><TShapes id='2'><item href='#1'/>"
                               "</TShapes>"),
                      "nested deeper than"}),
    [](const auto& info) { return info.param.name; });

TEST_F(SoapValues, RefusesAMessageOverTheSizeLimit) {
  // A 64-byte limit is below the size of any envelope here, so the constructor refuses the
  // message.
  options_.max_message_size = 64;
  EXPECT_THROW(SoapRequest(Envelope("<v:Paint/>"), registry_, options_), rpc::StreamError);
}

TEST_F(SoapValues, AnOperationOutsideAServiceNamespaceHasNoInterfaceName) {
  // The operation is found by its local name, but outside a service namespace it has no interface,
  // which the dispatcher answers as a fault.
  SoapRequest request(
      "<e:Envelope xmlns:e='http://schemas.xmlsoap.org/soap/envelope/'><e:Body><Paint/></e:Body>"
      "</e:Envelope>",
      registry_, options_);
  EXPECT_EQ(request.MessageName(), "Paint");
  EXPECT_EQ(request.InterfaceName(), "");
}

TEST_F(SoapValues, AFaultCarriesTheTextAndClass) {
  // The fault text contains markup characters, so reading it back unchanged shows that it was
  // escaped. The faultcode reads SOAP-ENV:Server.
  SoapRequest fault(SoapFault("StreamError", "bad <input>"), registry_, options_);
  EXPECT_EQ(fault.MessageName(), "Fault");
  EXPECT_EQ(fault.Values().ReadString("faultstring"), "bad <input>");
  EXPECT_EQ(fault.Values().ReadString("faultcode"), "SOAP-ENV:Server");
}

}  // namespace
}  // namespace vex::dispatch::soap
