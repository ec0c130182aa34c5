// SOAP calls through the dispatcher: written as another client would, answered as SOAP.
#include <gtest/gtest.h>

#include <cstring>

#include "server/dispatch/soap_message.h"
#include "server/dispatch/tests/dispatch_fixture.h"
#include "vex/lib/date_time.h"
#include "vexlib/testing/samples.h"

namespace vex::dispatch::testing {
namespace {

// Wraps a body fragment in a whole envelope that binds the soap, xsi, xsd and v prefixes, so each
// test writes only the operation element. The v prefix carries the service namespace from which
// the answer reports the VexService interface.
std::string Envelope(const std::string& body) {
  return R"(<?xml version="1.0" encoding="utf-8"?>
<soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/"
    xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
    xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:v="urn:VexLib-VexService">
  <soap:Body>)" + body + "</soap:Body></soap:Envelope>";
}

class SoapDispatchTest : public DispatchTest {
 protected:
  // Runs the request; the answer parsed, and whether it was a fault.
  std::unique_ptr<soap::SoapRequest> Call(const std::string& request, bool expect_fault = false) {
    // The dispatcher answers faults as text too, so is_exception is compared with what the test
    // expects, and the text is printed when they differ.
    DispatchAnswer answer = dispatch_.Dispatcher().ProcessSoap(request, caller_);
    EXPECT_EQ(answer.is_exception, expect_fault) << answer.Text();
    // The raw answer is kept so that tests can search the XML for how a value was typed on the
    // wire.
    answer_ = answer.Text();
    // The answer is parsed with the same SoapRequest reader that requests use, against the
    // contract registry.
    return std::make_unique<soap::SoapRequest>(answer_, contract::Registry(), options_);
  }
  std::string FaultText(const std::string& request) {
    // A fault parses like any other message: its name is Fault and its text is the faultstring
    // value.
    auto fault = Call(request, true);
    EXPECT_EQ(fault->MessageName(), "Fault");
    return fault->Values().ReadString("faultstring");
  }

  rpc::ReaderOptions options_;
  std::string answer_;
};

TEST_F(SoapDispatchTest, DateTimesKeepTheirValue) {
  // Both expected values come from the same encoder the server uses, so the reads below can
  // compare the doubles for exact equality.
  const double start = lib::EncodeDateTime({2024, 2, 29, 13, 45, 30, 123}).value;
  const double end = lib::EncodeDateTime({1899, 12, 29, 6, 0, 0, 0}).value;
  auto answer = Call(Envelope(R"(
    <v:GetAppointmentsDA>
      <aAuthenticationCode xsi:type="xsd:string">token</aAuthenticationCode>
      <aPageNumber xsi:type="xsd:int">3</aPageNumber>
      <aPageSize xsi:type="xsd:int">25</aPageSize>
      <aOrderBy xsi:type="xsd:string"></aOrderBy>
      <ARangeStart xsi:type="xsd:dateTime">2024-02-29T13:45:30.123</ARangeStart>
      <ARangeEnd xsi:type="xsd:dateTime">1899-12-29T06:00:00</ARangeEnd>
    </v:GetAppointmentsDA>)"));
  EXPECT_EQ(answer->MessageName(), "GetAppointmentsDAResponse");
  EXPECT_EQ(answer->InterfaceName(), "VexService");
  rpc::ValueReader& values = answer->Values();
  // Result holds the two range values packed as raw doubles in a binary, and the size check guards
  // the memcpy below it.
  std::unique_ptr<rpc::Binary> range = values.ReadBinary("Result");
  ASSERT_EQ(range->data.size(), 2 * sizeof(double));
  double received[2];
  std::memcpy(received, range->data.data(), sizeof received);
  EXPECT_EQ(received[0], start);
  EXPECT_EQ(received[1], end);
  EXPECT_EQ(values.ReadInteger("aTotalRecords"), 75);
  EXPECT_EQ(rpc::ReadEnumValue<contract::TResultCode>(values, "aResultCode"),
            contract::TResultCode::VEX_RESULT_OK);
  // Checks the wire form as well, because the binary result must be typed base64Binary.
  EXPECT_NE(answer_.find("<Result xsi:type=\"xsd:base64Binary\">"), std::string::npos);
}

TEST_F(SoapDispatchTest, AStructWithArraysTravelsBothWays) {
  auto audit = contract::testing::MakeSampleOf<contract::TMachineAudit>(5);
  // Because request and response share one envelope shape, the response writer builds this request
  // and Finish returns its XML text.
  soap::SoapResponse request;  // the same envelope shape serves as a request
  rpc::ValueWriter& values = request.Initialize("VexLib", "VexService", "MachineExists");
  values.WriteString("aAuthenticationCode", "token");
  values.WriteStruct("AMachineAudit", audit.get());
  auto answer = Call(request.Finish());
  rpc::ValueReader& out = answer->Values();
  EXPECT_EQ(rpc::ReadEnumValue<contract::TResultCode>(out, "Result"), contract::TResultCode::VEX_RESULT_OK);
  auto seen = rpc::ReadStructOf<contract::TMachineAudit>(out, "AMachineAudit");
  EXPECT_EQ(rpc::ReadEnumValue<contract::TMachineExistsResult>(out, "ASearchResult"),
            contract::TMachineExistsResult::MACHINE_EXISTS);
  // The answer returns the audit with " (seen)" appended to MachineName, so the same change to the
  // original makes the two encodings equal.
  audit->MachineName += " (seen)";
  EXPECT_EQ(contract::testing::Encode(seen.get()), contract::testing::Encode(audit.get()));
  EXPECT_NE(answer_.find("<Result xsi:type=\"NS2:TResultCode\">VEX_RESULT_OK</Result>"), std::string::npos)
      << "enumerations travel by name";
}

TEST_F(SoapDispatchTest, FailuresAreFaults) {
  // An envelope that is never closed fails at the XML parse, so only the start of the message is
  // checked.
  EXPECT_NE(FaultText("<soap:Envelope><soap:Body>").find("Malformed SOAP message"), std::string::npos);
  // The faults in order are an unknown operation, an operation with no service prefix and so no
  // interface, a known operation without an implementation, and a missing required parameter.
  EXPECT_EQ(FaultText(Envelope("<v:NoSuchOperation/>")), "Unknown method NoSuchOperation for interface VexService");
  EXPECT_EQ(FaultText(Envelope("<Diagnose/>")), "The message does not have an interface name");
  EXPECT_EQ(FaultText(Envelope("<v:Diagnose/>")), "unimplemented Diagnose");
  EXPECT_EQ(FaultText(Envelope("<v:GetAppointmentsDA><aAuthenticationCode>t</aAuthenticationCode>"
                               "</v:GetAppointmentsDA>")),
            "SOAP value \"aPageNumber\": missing");
}

TEST_F(SoapDispatchTest, TheEventOperationsAnswerOverSoapToo) {
  // The event operations take the same SOAP path, and a client with no events gets Result 0 and an
  // absent EventsData, which reads back as null.
  auto answer = Call(Envelope(R"(<v:GetEventsData><ClientID>{00000000-0000-0000-0000-000000000001}</ClientID>
                                 </v:GetEventsData>)"));
  EXPECT_EQ(answer->Values().ReadInteger("Result"), 0);
  EXPECT_EQ(answer->Values().ReadBinary("EventsData"), nullptr);
}

}  // namespace
}  // namespace vex::dispatch::testing
