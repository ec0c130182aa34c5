#include "server/service/helpdesk/customer_lookup.h"

#include "server/service/core/data_readers.h"
#include "vex/data/names.h"
#include "vex/data/schema.h"

namespace vex::service {
namespace {

constexpr std::string_view kContacts = "qmContacts";
constexpr std::string_view kOrganizations = "qmOrganizations";

data::NamedValues CustomerParams(const contract::TCustomer& customer, std::optional<std::string_view> type) {
  return {{"CustomerType", type ? data::Value(*type) : data::Value()},
          {"CustomerName", customer.CustomerName},
          {"CustomerCompany", customer.CustomerCompany},
          {"CustomerEmail", customer.CustomerEmail},
          {"CustomerPhone", customer.CustomerPhone}};
}

std::optional<FoundCustomer> FoundIn(const data::CommandResult& result) {
  if (result.identity.IsNull()) return std::nullopt;
  return FoundCustomer{result.identity.AsInt32(), result.out.Find("CustomerType")->AsString()};
}

std::string TextOf(const data::Dataset& dataset, std::string_view field) {
  const data::Value& value = dataset.rows.front()[data::FieldIndex(dataset.fields, field, dataset.name)];
  return value.IsNull() ? std::string() : value.AsString();
}

}  // namespace

std::optional<FoundCustomer> LookupCustomer(ServiceContext& context, const contract::TCustomer& customer,
                                            std::optional<std::string_view> type, LookupEffects effects) {
  const data::Schema& schema = context.Environment().Schema();
  data::Connection& db = context.Db();
  const data::NamedValues params = CustomerParams(customer, type);
  if (effects == LookupEffects::kMarkCustomer) return FoundIn(schema.RunCommand(db, "Lookup_CustomerDetails", params));
  // The lookup's rules live in one command, which also marks what it finds; a lookup without
  // effects undoes that part within the caller's transaction.
  db.Execute("SAVEPOINT customer_lookup");
  std::optional<FoundCustomer> found = FoundIn(schema.RunCommand(db, "Lookup_CustomerDetails", params));
  db.Execute("ROLLBACK TO SAVEPOINT customer_lookup");
  return found;
}

std::int32_t CreateHelpcallFromRequest(ServiceContext& context, const contract::TSupportRequestNew& request,
                                       LookupEffects effects) {
  const std::optional<FoundCustomer> customer = LookupCustomer(context, request, std::nullopt, effects);
  const std::string_view type = customer ? std::string_view(customer->type) : kContacts;
  data::NamedValues params = CustomerParams(request, type);
  params.Set("CustomerId", customer ? data::Value(customer->id) : data::Value());
  params.Set("CategoryId", request.CategoryId);
  params.Set("Subject", request.Subject);
  params.Set("CustomerTimezoneOffset", request.TimeZoneOffset);
  params.Set("ResponseRequired", request.ResponseRequired);
  params.Set("PreferedResponseMethod", static_cast<std::int32_t>(request.PreferedResponseMethod));
  params.Set("Details", request.Details);
  data::Connection& db = context.Db();
  const data::Value call = context.Environment().Schema().RunCommand(db, "QuickAddHelpcall", params).identity;
  // A contact or organisation that is not marked as a customer is linked all the same.
  if (customer) {
    db.Execute("UPDATE qmHelpcalls SET CustomerId = $1, CustomerType = $2 WHERE Id = $3 AND CustomerId IS NULL",
               {customer->id, type, call});
  }
  return call.AsInt32();
}

std::unique_ptr<contract::TSupportRequest> GetSupportRequest(ServiceContext& context, std::int32_t call_id) {
  const data::Dataset call = DatasetById(context, "Helpcalls", call_id);
  if (call.rows.empty()) throw data::DataError("Invalid call number - unalble to get support request information");
  auto request = std::make_unique<contract::TSupportRequest>();
  request->CustomerName = TextOf(call, "CustomerName");
  request->CustomerCompany = TextOf(call, "CustomerCompany");
  request->CustomerEmail = TextOf(call, "CustomerEmail");
  request->CustomerPhone = TextOf(call, "CustomerPhone");
  request->Subject = TextOf(call, "Subject");
  const data::Value& offset = call.rows.front()[data::FieldIndex(call.fields, "CustomerTimezoneOffset", call.name)];
  request->TimeZoneOffset = offset.IsNull() ? 0 : offset.AsInt32();
  return request;
}

std::int32_t FindOrCreateCustomer(ServiceContext& context, const contract::TCustomer& customer) {
  const data::Schema& schema = context.Environment().Schema();
  data::Connection& db = context.Db();
  std::int32_t id = 0;
  if (const auto found = LookupCustomer(context, customer, customer.CustomerType, LookupEffects::kMarkCustomer)) {
    id = found->id;
  } else {
    if (customer.CustomerType != kContacts && customer.CustomerType != kOrganizations) {
      throw data::DataError("Invalid customer type \"" + customer.CustomerType + "\"");
    }
    id = schema.RunCommand(db, "Insert_CustomerDetails", CustomerParams(customer, customer.CustomerType)).identity.AsInt32();
  }
  schema.RunCommand(db, "Associate_Customer_Helpcalls",
                    {{"aCustomerId", id}, {"aCustomerType", customer.CustomerType},
                     {"aCustomerEmail", customer.CustomerEmail}});
  return id;
}

}  // namespace vex::service
