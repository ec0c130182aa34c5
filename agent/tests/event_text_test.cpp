/*
 * Checks that EventText turns each kind of monitor event into its fixed display text, with one
 * parameterized row per case. Each row holds a factory built by Make, which creates a fresh event
 * of a concrete type, sets its id and then runs a filler for the remaining fields. The test calls
 * the factory and compares EventText's result with the row's text. The rows show that the text
 * depends on the event's type as well as its id: mevServerAccessDenied gives one text for an audit
 * event and another for a plain event, and some ids expect an empty text.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "agent/event_text.h"
#include "vex/sysinfo/wmi_error.h"

namespace vex::agent {
namespace {

using contract::TMonitorEventId;

// TextRow must be copyable to serve as a gtest parameter, so rows hold a factory here rather than
// an owned event.
template <class Event>
std::function<std::unique_ptr<contract::TMonitorEvent>()> Make(TMonitorEventId id,
                                                              std::function<void(Event&)> fill = [](Event&) {}) {
  // The id and filler are captured by value, so the factory stays valid after Make returns.
  return [id, fill] {
    auto event = std::make_unique<Event>();
    event->EventId = id;
    fill(*event);
    // The unique_ptr<Event> converts to the factory's unique_ptr<TMonitorEvent> result on return.
    return event;
  };
}

// Shared filler for the audit-event rows that need only a machine name.
void NameWks(contract::TMonitorAuditEvent& event) { event.MachineName = "WKS"; }

struct TextRow {
  const char* name;
  std::function<std::unique_ptr<contract::TMonitorEvent>()> event;
  std::string text;
};

// Makes gtest print only the row's name in failure messages, instead of the struct's raw bytes.
void PrintTo(const TextRow& row, std::ostream* out) { *out << row.name; }

class EventTexts : public ::testing::TestWithParam<TextRow> {};

// Each run calls the factory, so every case gets its own new event.
TEST_P(EventTexts, AreTheFixedTexts) { EXPECT_EQ(EventText(*GetParam().event()), GetParam().text); }

// The captured pointer refers to a string literal, which lives for the whole program.
auto Error(const char* message) {
  return [message](contract::TMonitorEventError& event) { event.ErrorMessage = message; };
}

INSTANTIATE_TEST_SUITE_P(
    Rows, EventTexts,
    ::testing::Values(
        TextRow{"ScanError", Make<contract::TMonitorEventError>(TMonitorEventId::mevScanError, Error("x")),
                "Error scanning network: x"},
        TextRow{"SnapshotError", Make<contract::TMonitorEventError>(TMonitorEventId::mevAuditSnapshotError, Error("x")),
                "Error scanning snapshot: x"},
        TextRow{"MachineError", Make<contract::TMonitorEventError>(TMonitorEventId::mevAuditScanMachineError, Error("x")),
                "Error scanning machine: x"},
        TextRow{"OtherError", Make<contract::TMonitorEventError>(TMonitorEventId::mevServerOK, Error("x")),
                "Monitor Error: x"},
        TextRow{"ServerUnavailable",
                Make<contract::TMonitorEventServerUavailable>(
                    TMonitorEventId::mevServerUnavailable,
                    [](contract::TMonitorEventServerUavailable& event) { event.ServerAddress = "http://desk"; }),
                "VEX Monitor was unable to locate an VEX Server at http://desk"},
        TextRow{"WmiConnectError",
                Make<contract::TMonitorAuditWMIError>(TMonitorEventId::mevAuditWMIConnectError,
                                                      [](contract::TMonitorAuditWMIError& event) {
                                                        event.MachineName = "WKS";
                                                        // The expected text shows the code in hexadecimal
                                                        // without a prefix, followed by its system message.
                                                        event.WMIErrorCode = sysinfo::wmi_code::kAccessDenied;
                                                      }),
                "Error connecting to WKS: 80070005: Access is denied."},
        TextRow{"OtherWmiError",
                Make<contract::TMonitorAuditWMIError>(TMonitorEventId::mevAuditError,
                                                      [](contract::TMonitorAuditWMIError& event) {
                                                        event.MachineName = "WKS";
                                                        // A code with no known message is expected to render
                                                        // as "Unknown error.".
                                                        event.WMIErrorCode = sysinfo::HResult(0x80041002);
                                                      }),
                "Unknown error occurred while auditing WKS: 80041002: Unknown error."},
        TextRow{"AuditError",
                Make<contract::TMonitorAuditError>(TMonitorEventId::mevAuditError,
                                                   [](contract::TMonitorAuditError& event) {
                                                     event.MachineName = "localhost";
                                                     // The percent signs check that the message is
                                                     // inserted as it stands and is not used as a format
                                                     // string.
                                                     event.ErrorMessage = "100% %s";
                                                   }),
                "Error while auditing localhost: 100% %s"},
        TextRow{"AuditStart", Make<contract::TMonitorAuditEvent>(TMonitorEventId::mevAuditStart, NameWks),
                "Scanning machine: WKS"},
        TextRow{"IgnoreSnapshot",
                Make<contract::TMonitorAuditEvent>(TMonitorEventId::mevAuditIgnoreSnapshotMachine, NameWks),
                "Ignoring WKS (audit method is Snapshot)"},
        TextRow{"PostingDenied", Make<contract::TMonitorAuditEvent>(TMonitorEventId::mevServerAccessDenied, NameWks),
                "VEX Server Authentication Failure, posting results for WKS"},
        TextRow{"AuditEventWithoutText", Make<contract::TMonitorAuditEvent>(TMonitorEventId::mevScanStart, NameWks), ""},
        TextRow{"Connecting", Make<contract::TMonitorEvent>(TMonitorEventId::mevServerConnecting),
                "Connecting to VEX Server"},
        TextRow{"AccessDenied", Make<contract::TMonitorEvent>(TMonitorEventId::mevServerAccessDenied),
                "Access denied - Invalid monitor user for this server"},
        TextRow{"ScanComplete", Make<contract::TMonitorEvent>(TMonitorEventId::mevScanComplete), "Scan complete"},
        TextRow{"PlainEventWithoutText", Make<contract::TMonitorEvent>(TMonitorEventId::mevMonitorStart), ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vex::agent
