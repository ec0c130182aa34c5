// The before-change handlers of contacts and of the contacts-and-organisations list.
#include "server/service/core/access_checks.h"
#include "server/service/core/module_sets.h"
#include "server/service/core/processor_handlers.h"
#include "server/service/people/people_declarations.h"
#include "vex/data/names.h"

namespace vex::service {
namespace {

using data::ChangeContext;
using data::ChangeKind;

constexpr std::string_view kContactIsUser = "Unable to delete contact because the contact is a user!";

bool IsUsersContact(ChangeContext& change, std::int32_t id) {
  return change.Db().Execute("SELECT 1 FROM qmUserConfigs WHERE ProfileId = $1", {id}).RowCount() > 0;
}

// The contact of a user is his profile: only he or an administrator changes or archives it.
bool MayChangeContact(ChangeContext& change) {
  if (change.Kind() == ChangeKind::kInsert) return true;
  ServiceContext& service = ServiceOf(change);
  const std::int32_t id = change.OldValue("Id").AsInt32();
  if (id == service.user_id || lib::HasAnyModule(service.access, modules::kAdmin)) return true;
  return !IsUsersContact(change, id);
}

bool Truth(const data::Value& flag) {
  return flag.Holds<bool>() ? flag.AsBoolean() : flag.IsInteger() && flag.AsInt64() != 0;
}

// Whether the contact is a customer by the change's values; a delta without the flag leaves the
// stored one.
bool IsCustomerContact(ChangeContext& change, ChangeValues values) {
  if (data::FindField(change.GetDelta().fields, "IsCustomer")) return Truth(ValueOf(change, values, "IsCustomer"));
  return change.Kind() != ChangeKind::kInsert &&
         change.Db()
                 .Execute("SELECT 1 FROM qmContacts WHERE Id = $1 AND IsCustomer = 1", {change.OldValue("Id")})
                 .RowCount() > 0;
}

// A customer is listed by its name (FileAs, which the first and last names fill when blank).
void ContactChange(ChangeContext& change) {
  if (!RefuseUnlessResultOK(change)) return;
  if (!MayChangeContact(change)) return change.Refuse(std::string(kInsufficientAccess));
  SetOwnerOnInsert(change);
  FillBlankFileAs(change);
  RefusedAsNameless(
      change,
      [&](ChangeValues values) {
        return IsBlankName(ValueOf(change, values, "FileAs")) && IsCustomerContact(change, values);
      },
      kCustomerNeedsName);
}

void OrganizationChange(ChangeContext& change) {
  if (RefuseUnlessResultOK(change)) RefusedAsNameless(change, "Description", kOrganizationNeedsName);
}

// A row of the customers' list is named by CustomerName when it is a contact, by CustomerCompany
// (its Description) when it is an organisation.
bool IsNamelessCustomer(ChangeContext& change, ChangeValues values) {
  const bool contact = NamesTable(ValueOf(change, values, "CustomerType"), "qmContacts");
  return IsBlankName(ValueOf(change, values, contact ? "CustomerName" : "CustomerCompany"));
}

// A row of the list carries its kind: only deletes are taken from it, and a user's contact
// stays, whatever kind the client gave its row. Customer details share the handler: a customer
// that is a user's contact is changed only by him or an administrator, as in the contact window.
void ContactsAndOrgsChange(ChangeContext& change) {
  if (!RefuseUnlessResultOK(change)) return;
  if (!data::FindField(change.GetDelta().fields, "ItemType")) {
    if (NamesTable(change.OldValue("CustomerType"), "qmContacts") && !MayChangeContact(change)) {
      return change.Refuse(std::string(kInsufficientAccess));
    }
    RefusedAsNameless(
        change, [&](ChangeValues values) { return IsNamelessCustomer(change, values); }, kCustomerNeedsName);
    return;
  }
  if (change.Kind() != ChangeKind::kDelete) return change.Refuse("Rows of this list can only be deleted");
  const data::Value& kind = change.OldValue("ItemType");
  if (NamesTable(kind, "qmUsers")) return change.Refuse(std::string(kContactIsUser));
  if (NamesTable(kind, "qmContacts")) {
    if (IsUsersContact(change, change.OldValue("Id").AsInt32())) change.Refuse(std::string(kContactIsUser));
    return;
  }
  if (!NamesTable(kind, "qmOrganizations")) change.Refuse("Invalid ItemType!");
}

// A customer inserted through its list belongs to the caller, as one QuickCreateCustomer makes.
void CustomerMade(ChangeContext& change) {
  if (change.Kind() == ChangeKind::kInsert && !change.NewIdentity().IsNull()) {
    ServiceContext& service = ServiceOf(change);
    service.Environment().Schema().RunCommand(change.Db(), "Own_CustomerDetails",
                                              {{"aId", change.NewIdentity()},
                                               {"aCustomerType", change.NewValue("CustomerType")},
                                               {"aOwnerId", service.user_id}});
  }
  KeepInsertsOnly(change);
}

// An organisation of the list is archived by its own command; a contact by the processor's.
std::string ContactsAndOrgsDelete(ChangeContext& change) {
  if (!NamesTable(change.OldValue("ItemType"), "qmOrganizations")) return {};
  return ServiceOf(change).Environment().Schema().GetCommand("Delete_Organizations").sql;
}

}  // namespace

void RegisterContactHandlers(data::HandlerRegistry& handlers) {
  handlers.AddBeforeChange("ProcessContactChange", ContactChange);
  handlers.AddBeforeChange("bizOrganizationsBeforeProcessChange", OrganizationChange);
  handlers.AddBeforeChange("bizContactsAndOrgsBeforeProcessChange", ContactsAndOrgsChange);
  handlers.AddStatement("bizContactsAndOrgsGenerateSQL", ContactsAndOrgsDelete);
  handlers.AddAfterChange("bizCustomersAfterProcessChange", CustomerMade);
}

}  // namespace vex::service
