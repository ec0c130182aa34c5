/*
 * Serves the contact and organisation calls of the service: a contact with the machines he is the
 * customer of, the organisation and address lists, quick organisations, archiving contacts and
 * merging organisations. Each call first runs CheckAccess with a module set. The dataset reads
 * store that result in context.last_result and in the caller's result code, then still build their
 * output. The command calls return at once on a failed check. Writes that must all stand or fall
 * together run inside data::RunInTransaction on the context's connection.
 */
#include "server/service/people/contacts_area.h"

#include "server/schema/procedures.h"
#include "server/service/core/data_readers.h"
#include "server/service/core/delta_writers.h"
#include "server/service/core/id_list.h"
#include "server/service/core/module_sets.h"
#include "server/service/core/processor_handlers.h"
#include "server/service/core/quick_organization.h"
#include "vex/data/transaction.h"

namespace vex::service {

using Binary = std::unique_ptr<rpc::Binary>;
using contract::TOrganizationFilter;
using contract::TResultCode;

namespace {

// Who may create an organisation by name may also fold organisations together.
constexpr lib::ModuleSet kOrganizationMakers = modules::kInventory | modules::kCalendar;

// Maps the organisation kind filter to a fixed AND clause appended to the organisation list's
// WHERE; for example ogtVendor gives "... WHERE IsArchived = 0 AND IsVendor = 1". The views point
// at string literals, so they stay valid after the call.
std::string_view KindCondition(TOrganizationFilter filter) {
  switch (filter) {
    case TOrganizationFilter::ogtPublisher: return " AND IsPublisher = 1";
    case TOrganizationFilter::ogtVendor: return " AND IsVendor = 1";
    case TOrganizationFilter::ogtServiceProvider: return " AND IsServiceProvider = 1";
    case TOrganizationFilter::ogtSite: return " AND IsManagedSite = 1";
    case TOrganizationFilter::ogtAll: break;
  }
  // ogtAll, and any value the switch does not list, returns an empty view, so the list is not
  // narrowed by kind.
  return {};
}

}  // namespace

// Every contact the contacts list shows opens, as GetContactDA reads it: the calendar right
// alone, no owner or share test (changes to a user's own contact are judged when saved).
Binary ContactsArea::GetContactEx(const std::string& aAuthenticationCode, std::int32_t aId, TResultCode& aResultCode) {
  ServiceContext& context = Context();
  // The result goes into last_result before any read, because the readers below look at it through
  // LastResultOK.
  context.last_result = CheckAccess(context, aAuthenticationCode, modules::kCalendar);
  aResultCode = context.last_result;
  DatasetOutput output;
  output.Add(DatasetById(context, "Contacts", aId));
  // On a failed check the bound id becomes -1, so the references query asks for machines of
  // customer -1 rather than of the requested contact.
  output.Add(OpenDatasetWhere(context, "CustomerReferences", {}, {{"aId", context.LastResultOK() ? aId : -1}}));
  return std::move(output).Finish();
}

Binary ContactsArea::GetOrganizationList(const std::string& aAuthenticationCode, std::int32_t aPageNumber,
                                         std::int32_t aPageSize, const std::string& aOrderBy,
                                         TOrganizationFilter aFilter, std::int32_t& aTotalRecords,
                                         TResultCode& aResultCode) {
  ServiceContext& context = Context();
  context.last_result = CheckAccess(context, aAuthenticationCode, kOrganizationMakers);
  aResultCode = context.last_result;
  // Only fixed literal text is concatenated here; the caller's order and paging go to
  // OpenPagedDataset separately. The statement selects the two columns of the "OrganizationList"
  // field list, adding the archive condition that dataset's own SQL lacks.
  const std::string statement =
      "SELECT Id, Description FROM qmOrganizations WHERE IsArchived = 0" + std::string(KindCondition(aFilter));
  // The paging arguments are page number, page size and order; aTotalRecords receives the count
  // that OpenPagedDataset writes.
  return SingleDataset(OpenPagedDataset(context, statement, {}, "OrganizationList",
                                        {aPageNumber, aPageSize, aOrderBy, nullptr}, aTotalRecords));
}

Binary ContactsArea::GetAddressList(const std::string& aAuthenticationCode, std::int32_t aPageNumber,
                                    std::int32_t aPageSize, const std::string& aOrderBy, std::int32_t& aTotalRecords,
                                    TResultCode& aResultCode) {
  // The whole access check, paging and result code are left to GetFilteredListDA, under the
  // calendar right alone.
  return GetFilteredListDA(Context(), aAuthenticationCode, modules::kCalendar, "AddressList", {}, {},
                           {aPageNumber, aPageSize, aOrderBy, nullptr}, aTotalRecords, aResultCode);
}

TResultCode ContactsArea::QuickCreateOrganization(const std::string& aAuthenticationCode,
                                                  const std::string& ADescription, TOrganizationFilter AType,
                                                  std::int32_t& aId) {
  ServiceContext& context = Context();
  const TResultCode result = CheckAccess(context, aAuthenticationCode, kOrganizationMakers);
  // Returns before aId is written, so on refusal the caller's aId keeps whatever it held.
  if (result != TResultCode::VEX_RESULT_OK) return result;
  RefuseBlankName(ADescription, kOrganizationNeedsName);
  // The description's length is judged against the "Organizations" dataset's declared fields, and
  // this happens before the transaction opens.
  data::RefuseTooLong(context.Environment().Schema().GetDataset("Organizations"), {{"Description", ADescription}});
  // aId receives whatever QuickOrganization returns from inside the transaction.
  aId = data::RunInTransaction(context.Db(),
                               [&](data::Connection& db) { return QuickOrganization(db, ADescription, AType); });
  return TResultCode::VEX_RESULT_OK;
}

// A user's contact is his profile: a list that holds one archives nothing.
TResultCode ContactsArea::EWFDeleteContacts(const std::string& aAuthenticationCode, const std::string& aIds) {
  ServiceContext& context = Context();
  const TResultCode result = CheckAccess(context, aAuthenticationCode, modules::kCalendar);
  if (result != TResultCode::VEX_RESULT_OK) return result;
  // The text list is parsed and rebuilt as one array value, so the whole list binds as a single
  // parameter cast to int[].
  const std::string ids = IdArray(ParseIdList(aIds));
  // ANY matches if even one listed id is a profile: for "5,7" with 7 a user's profile, the call is
  // denied and contact 5 is not archived either.
  if (context.Db().Execute("SELECT 1 FROM qmUserConfigs WHERE ProfileId = ANY (CAST($1 AS int[]))", {ids}).RowCount() > 0)
    return TResultCode::VEX_RESULT_ACCESS_DENIED;
  // Receives the original text list and the token again, with "Delete_Contacts" run per id bound
  // as OLD_Id.
  return DeleteItemsById(context, aAuthenticationCode, aIds, "OLD_Id", modules::kCalendar, "Delete_Contacts");
}

// All or nothing: a merge that fails or is refused undoes the ones before it.
TResultCode ContactsArea::MergeOrganizations(const std::string& aAuthenticationCode, const contract::TIds* aIds,
                                             std::int32_t aMergeId) {
  ServiceContext& context = Context();
  const TResultCode result = CheckAccess(context, aAuthenticationCode, kOrganizationMakers);
  // A null id list returns the check's own result, which may be OK, with nothing merged; an empty
  // list likewise merges nothing.
  if (result != TResultCode::VEX_RESULT_OK || aIds == nullptr) return result;
  data::RunInTransaction(context.Db(), [&](data::Connection& db) {
    // Each listed organisation is merged into aMergeId in list order, all on the transaction's
    // connection.
    for (std::int32_t i = 0; i < aIds->Count(); ++i) schema::qm_MergeOrganizations(db, aIds->GetItem(i), aMergeId).RaiseIfRefused();
  });
  return TResultCode::VEX_RESULT_OK;
}

}  // namespace vex::service
