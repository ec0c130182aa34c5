/*
 * Turns contract customers and support requests into named parameters for the schema's commands,
 * and reads result rows back into contract objects. LookupCustomers runs one
 * "Lookup_CustomerDetails" per customer in a single batch, optionally inside a savepoint it rolls
 * back. CreateHelpcallsFromRequests uses those results to fill each "QuickAddHelpcall" and then
 * links the calls whose customers were found. FindOrCreateCustomer looks up a customer, inserting
 * and owning one if the lookup finds none, and finally links unclaimed calls by address.
 */
#include "server/service/helpdesk/customer_lookup.h"

#include "server/service/core/data_readers.h"
#include "server/service/core/processor_handlers.h"
#include "vex/data/names.h"
#include "vex/data/schema.h"
#include "vex/lib/text.h"

namespace vex::service {
namespace {

constexpr std::string_view kContacts = "qmContacts";
constexpr std::string_view kOrganizations = "qmOrganizations";

data::NamedValues CustomerParams(const contract::TCustomer& customer, std::optional<std::string_view> type) {
  // A missing type is bound as a null value rather than left out, so the command always receives
  // all five parameters.
  return {{"CustomerType", type ? data::Value(*type) : data::Value()},
          {"CustomerName", customer.CustomerName},
          {"CustomerCompany", customer.CustomerCompany},
          {"CustomerEmail", customer.CustomerEmail},
          {"CustomerPhone", customer.CustomerPhone}};
}

std::optional<FoundCustomer> FoundIn(const data::CommandResult& result) {
  // A null identity means nothing was found. Otherwise the command's "CustomerType" output names
  // the table, and it is dereferenced unchecked, so the command must return it with every
  // identity.
  if (result.identity.IsNull()) return std::nullopt;
  return FoundCustomer{result.identity.AsInt32(), result.out.Find("CustomerType")->AsString()};
}

std::string TextOf(const data::Dataset& dataset, std::string_view field) {
  // Only the first row is read, so the dataset must have at least one row; a null field reads as
  // an empty string.
  const data::Value& value = dataset.rows.front()[data::FieldIndex(dataset.fields, field, dataset.name)];
  return value.IsNull() ? std::string() : value.AsString();
}

// The customers the requests' addresses and names find, one lookup each, in one round trip. A
// lookup without effects undoes its marks within the caller's transaction.
std::vector<std::optional<FoundCustomer>> LookupCustomers(ServiceContext& context,
                                                          const std::vector<const contract::TCustomer*>& customers,
                                                          std::optional<std::string_view> type, LookupEffects effects) {
  data::Connection& db = context.Db();
  std::vector<data::NamedValues> params;
  for (const contract::TCustomer* customer : customers) params.push_back(CustomerParams(*customer, type));
  // SAVEPOINT is valid only inside an open transaction, so a kNone caller must already be in one.
  // The rollback keeps the ids found and the caller's earlier work; with kMarkCustomer the
  // command's writes stay.
  if (effects == LookupEffects::kNone) db.Execute("SAVEPOINT customer_lookup");
  std::vector<std::optional<FoundCustomer>> found;
  // Results are taken in order, one per parameter set, so found[n] answers customers[n].
  for (const data::CommandResult& result :
       context.Environment().Schema().RunCommandEach(db, "Lookup_CustomerDetails", params)) {
    found.push_back(FoundIn(result));
  }
  if (effects == LookupEffects::kNone) db.Execute("ROLLBACK TO SAVEPOINT customer_lookup");
  return found;
}

}  // namespace

std::optional<FoundCustomer> LookupCustomer(ServiceContext& context, const contract::TCustomer& customer,
                                            std::optional<std::string_view> type, LookupEffects effects) {
  return LookupCustomers(context, {&customer}, type, effects).front();
}

std::vector<std::int32_t> CreateHelpcallsFromRequests(ServiceContext& context,
                                                      const std::vector<const contract::TSupportRequestNew*>& requests,
                                                      LookupEffects effects) {
  // An empty batch returns at once, with no savepoint and no command run.
  if (requests.empty()) return {};
  // Each request pointer converts to a TCustomer pointer, so the request itself is the customer
  // the lookup reads.
  const std::vector<const contract::TCustomer*> customers(requests.begin(), requests.end());
  // The lookup is untyped, whatever type the request names.
  const std::vector<std::optional<FoundCustomer>> found = LookupCustomers(context, customers, std::nullopt, effects);
  std::vector<data::NamedValues> calls;
  for (std::size_t n = 0; n < requests.size(); ++n) {
    const contract::TSupportRequestNew& request = *requests[n];
    const std::optional<FoundCustomer>& customer = found[n];
    // A found customer's own type is used. With nothing found, the call gets type "qmContacts" and
    // a null CustomerId: for example, an address no contact or organisation has gives
    // ("qmContacts", null).
    data::NamedValues params = CustomerParams(request, customer ? std::string_view(customer->type) : kContacts);
    params.Set("CustomerId", customer ? data::Value(customer->id) : data::Value());
    params.Set("CategoryId", request.CategoryId);
    params.Set("Subject", request.Subject);
    params.Set("CustomerTimezoneOffset", request.TimeZoneOffset);
    params.Set("ResponseRequired", request.ResponseRequired);
    params.Set("PreferedResponseMethod", static_cast<std::int32_t>(request.PreferedResponseMethod));
    params.Set("Details", request.Details);
    calls.push_back(std::move(params));
  }
  data::Connection& db = context.Db();
  std::vector<std::int32_t> ids;
  std::vector<std::vector<data::Value>> links;
  for (const data::CommandResult& call : context.Environment().Schema().RunCommandEach(db, "QuickAddHelpcall", calls)) {
    // Before the push, ids.size() is this call's position, which matches its request because
    // results arrive in request order.
    const std::optional<FoundCustomer>& customer = found[ids.size()];
    ids.push_back(call.identity.AsInt32());
    // A contact or organisation that is not marked as a customer is linked all the same.
    if (customer) links.push_back({customer->id, customer->type, ids.back()});
  }
  // "QuickAddHelpcall" sets CustomerId only from a matching qmCustomers row. This fills it for
  // found customers the insert left unlinked, and the "CustomerId IS NULL" guard leaves
  // already-linked calls alone.
  db.ExecuteEach("UPDATE qmHelpcalls SET CustomerId = $1, CustomerType = $2 WHERE Id = $3 AND CustomerId IS NULL", links);
  return ids;
}

std::int32_t CreateHelpcallFromRequest(ServiceContext& context, const contract::TSupportRequestNew& request,
                                       LookupEffects effects) {
  return CreateHelpcallsFromRequests(context, {&request}, effects).front();
}

namespace {

// The customer's details of the first row.
void ReadCustomer(const data::Dataset& row, contract::TCustomer& customer) {
  customer.CustomerName = TextOf(row, "CustomerName");
  customer.CustomerCompany = TextOf(row, "CustomerCompany");
  customer.CustomerEmail = TextOf(row, "CustomerEmail");
  customer.CustomerPhone = TextOf(row, "CustomerPhone");
}

}  // namespace

data::Dataset SupportRequestRow(ServiceContext& context, std::int32_t call_id, CallRows rows) {
  // kLive binds aArchived 0 and kDeleted binds 1, so the same id reads only from live or only from
  // archived calls.
  return OpenDatasetWhere(context, "SupportRequests", "Z.Id = :aItemId",
                          {{"aItemId", call_id}, {"aArchived", rows == CallRows::kLive ? 0 : 1}});
}

std::unique_ptr<contract::TSupportRequest> SupportRequestOf(const data::Dataset& call) {
  // No row yields nullptr, not an empty request.
  if (call.rows.empty()) return nullptr;
  auto request = std::make_unique<contract::TSupportRequest>();
  ReadCustomer(call, *request);
  request->Subject = TextOf(call, "Subject");
  const data::Value& offset = call.rows.front()[data::FieldIndex(call.fields, "CustomerTimezoneOffset", call.name)];
  // A null offset reads as 0.
  request->TimeZoneOffset = offset.IsNull() ? 0 : offset.AsInt32();
  return request;
}

std::unique_ptr<contract::TSupportRequest> MergedCallsCustomer(ServiceContext& context, std::int32_t number) {
  const data::Dataset merged =
      OpenDatasetWhere(context, "MergedCallCustomers", "Z.Id = :aItemId", {{"aItemId", number}});
  if (merged.rows.empty()) return nullptr;
  auto customer = std::make_unique<contract::TSupportRequest>();
  ReadCustomer(merged, *customer);
  customer->Subject = TextOf(merged, "Subject");
  return customer;
}

std::int32_t FindOrCreateCustomer(ServiceContext& context, const contract::TCustomer& customer) {
  const data::Schema& schema = context.Environment().Schema();
  // The lookup may write the address too (an organisation's registered one).
  data::RefuseTooLong(schema.GetDataset("CustomerDetails"), {{"CustomerName", customer.CustomerName},
                                                             {"CustomerCompany", customer.CustomerCompany},
                                                             {"CustomerEmail", customer.CustomerEmail},
                                                             {"CustomerPhone", customer.CustomerPhone}});
  data::Connection& db = context.Db();
  std::int32_t id = 0;
  // A found contact or organisation keeps its id, and kMarkCustomer lets the lookup mark it as a
  // customer.
  if (const auto found = LookupCustomer(context, customer, customer.CustomerType, LookupEffects::kMarkCustomer)) {
    id = found->id;
  } else {
    // This is reached only when the lookup found nothing, so an unknown type throws here instead
    // of reaching the insert.
    if (customer.CustomerType != kContacts && customer.CustomerType != kOrganizations) {
      throw data::DataError("Invalid customer type " + lib::Quoted(customer.CustomerType));
    }
    // A customer is listed by its name: none is made without one.
    const std::string& name = customer.CustomerType == kContacts ? customer.CustomerName : customer.CustomerCompany;
    RefuseBlankName(name, kCustomerNeedsName);
    // The insert's identity becomes the id, and "Own_CustomerDetails" then records the signed-in
    // user as owner of that row of that type.
    id = schema.RunCommand(db, "Insert_CustomerDetails", CustomerParams(customer, customer.CustomerType)).identity.AsInt32();
    schema.RunCommand(db, "Own_CustomerDetails",
                      {{"aId", id}, {"aCustomerType", customer.CustomerType}, {"aOwnerId", context.user_id}});
  }
  // This runs for found and new customers alike. The command links only calls with no customer
  // whose extracted address equals this one, and a blank address links none.
  schema.RunCommand(db, "Associate_Customer_Helpcalls",
                    {{"aCustomerId", id}, {"aCustomerType", customer.CustomerType},
                     {"aCustomerEmail", customer.CustomerEmail}});
  return id;
}

}  // namespace vex::service
