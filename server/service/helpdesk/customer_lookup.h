// Finding the customer a request comes from, making help calls from requests, and reading a
// call back as the request it answers.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/service/core/service_context.h"
#include "vexlib/types.h"

namespace vex::service {

// What a lookup may do to the contact or organisation it finds: a technician's lookup marks it
// as a customer (and gives an organisation without one the address as its registered address);
// a customer's own request through the portal changes nothing.
enum class LookupEffects { kMarkCustomer, kNone };

// The contact or organisation that the customer's address and name find.
struct FoundCustomer {
  std::int32_t id;
  std::string type;  // "qmContacts" or "qmOrganizations"
};

// The customer found among the contacts or the organisations (by `type`; among both when none,
// organisations first).
std::optional<FoundCustomer> LookupCustomer(ServiceContext& context, const contract::TCustomer& customer,
                                            std::optional<std::string_view> type, LookupEffects effects);

// A new call from the request, linked to the organisation or else the contact its address finds
// (whatever type the request names); the call's id. Runs in the caller's transaction.
std::int32_t CreateHelpcallFromRequest(ServiceContext& context, const contract::TSupportRequestNew& request,
                                       LookupEffects effects);
// The same for several requests, their lookups and their calls each in one round trip; the
// calls' ids in order.
std::vector<std::int32_t> CreateHelpcallsFromRequests(ServiceContext& context,
                                                      const std::vector<const contract::TSupportRequestNew*>& requests,
                                                      LookupEffects effects);

// The call's row as the portal reads it ("SupportRequests", the fields of "Helpcalls"), among the
// live calls or the deleted (archived) ones; no row for a call that is not among them.
enum class CallRows { kLive, kDeleted };
data::Dataset SupportRequestRow(ServiceContext& context, std::int32_t call_id, CallRows rows = CallRows::kLive);
// The customer and subject of the call in that row as a request; none without a row.
std::unique_ptr<contract::TSupportRequest> SupportRequestOf(const data::Dataset& call);

// The customer of the call merged away under that number as a request that holds only his
// details (name, company, address and phone) and his call's subject, as the merge recorded them;
// none for a number no merge names.
std::unique_ptr<contract::TSupportRequest> MergedCallsCustomer(ServiceContext& context, std::int32_t number);

// The customer the address finds, or a new one of the customer's type; its calls that have no
// customer yet are linked to it. The customer's id.
std::int32_t FindOrCreateCustomer(ServiceContext& context, const contract::TCustomer& customer);

}  // namespace vex::service
