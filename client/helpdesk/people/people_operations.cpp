/*
 * Builds the read and update calls that each record window uses, by binding IVexService member
 * functions into RecordOperations callables. Calls pairs a read by id with an update that sends a
 * binary delta.
 */
#include "client/helpdesk/people/people_operations.h"

namespace vex::client {
namespace {

using contract::IVexService;
using contract::TResultCode;

using Read = BinaryAnswer (IVexService::*)(const std::string&, std::int32_t, TResultCode&);
using Update = BinaryAnswer (IVexService::*)(const std::string&, const rpc::Binary*, TResultCode&);

// Captures the member-function pointer by value, so the callable stays usable after Updater
// returns.
UpdateCall Updater(Update update) {
  return [update](IVexService& service, const std::string& token, const rpc::Binary* delta, TResultCode& code) {
    return (service.*update)(token, delta, code);
  };
}

RecordOperations Calls(Read read, Update update) {
  return {[read](IVexService& service, const std::string& token, std::int32_t id, TResultCode& code) {
            return (service.*read)(token, id, code);
          },
          Updater(update)};
}

}  // namespace

RecordOperations ContactOperations() { return Calls(&IVexService::GetContactEx, &IVexService::UpdateContactsEx); }

RecordOperations OrganizationOperations() { return Calls(&IVexService::GetOrganization, &IVexService::UpdateData); }

RecordOperations ProjectOperations(const contract::TActivityFilter& activity) {
  // The read captures `activity` by reference. The filter must outlive the returned operations,
  // and each read uses the filter as it is at that moment.
  return {[&activity](IVexService& service, const std::string& token, std::int32_t id, TResultCode& code) {
            return service.GetProjectEx(token, id, activity, code);
          },
          Updater(&IVexService::UpdateProjectsEx)};
}

RecordOperations TaskOperations() { return Calls(&IVexService::GetTaskEx, &IVexService::UpdateTasksEx); }

RecordOperations AppointmentOperations() {
  return Calls(&IVexService::GetAppointmentDA, &IVexService::UpdateAppointmentsEx);
}

}  // namespace vex::client
