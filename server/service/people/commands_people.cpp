// Commands of contacts, organisations and customers.
#include "server/service/people/people_declarations.h"

namespace vex::service {

namespace {

using enum CommandPattern;

// A customer is a contact or an organisation, by its CustomerType; an organisation's name is its
// Description, which CustomerCompany writes.
constexpr TableUpdate kCustomerTables[] = {
    {"qmContacts", "FileAs=:CustomerName Organization=:CustomerCompany Email=:CustomerEmail WorkPhone=:CustomerPhone",
     "Id", {}, "CustomerType", "qmContacts"},
    {"qmOrganizations", "Description=:CustomerCompany RegisteredEmail=:CustomerEmail GeneralPhone=:CustomerPhone", "Id",
     {}, "CustomerType", "qmOrganizations"},
};

constexpr CommandRow kPeopleCommands[] = {
    {"Contacts", kEditArchive, "qmContacts",
     "OwnerId | IsCustomer FileAs FirstName LastName JobTitle Organization Email WorkPhone HomePhone "
     "MobilePhone FaxNumber Address Postal Notes ParentId CustomerAutoPriority CustomerAutoAssignToId"},
    {"Organizations", kEditArchive, "qmOrganizations",
     "OwnerId | IsManagedSite IsPublisher IsVendor IsServiceProvider IsCustomer Description GeneralPhone "
     "SalesPhone SupportPhone FaxNumber GeneralEmail SalesEmail SupportEmail RegisteredEmail WebSite "
     "NewsGroups Address Postal Notes CustomerAutoPriority CustomerAutoAssignToId"},

    // A customer is a contact or an organisation, by CustomerType. A contact's name is also its
    // first and last names: "First Last" (the last word) or "Last, First"; a single word is a
    // first name.
    {"Insert_CustomerDetails", kStatement, "qmCustomers",
     "WITH n AS (SELECT btrim(coalesce(:CustomerName::varchar, '')) AS Name), "
     "p AS (SELECT CASE WHEN strpos(Name, ',') > 0 THEN btrim(substr(Name, strpos(Name, ',') + 1)) "
     "ELSE regexp_replace(Name, '\\s+\\S+$', '') END AS FirstName, "
     "CASE WHEN strpos(Name, ',') > 0 THEN btrim(split_part(Name, ',', 1)) "
     "ELSE substring(Name FROM '\\s(\\S+)$') END AS LastName FROM n), "
     "c AS (INSERT INTO qmContacts (IsCustomer, FileAs, FirstName, LastName, Organization, Email, WorkPhone) "
     "SELECT 1, :CustomerName::varchar, left(nullif(p.FirstName, ''), 50), left(nullif(p.LastName, ''), 50), "
     ":CustomerCompany::varchar, :CustomerEmail::varchar, :CustomerPhone::varchar FROM p "
     "WHERE :CustomerType::varchar = 'qmContacts' RETURNING Id), "
     "o AS (INSERT INTO qmOrganizations (IsCustomer, Description, GeneralEmail, RegisteredEmail, GeneralPhone) "
     "SELECT 1, :CustomerCompany::varchar, :CustomerEmail::varchar, :CustomerEmail::varchar, "
     ":CustomerPhone::varchar WHERE :CustomerType::varchar = 'qmOrganizations' RETURNING Id) "
     "SELECT Id AS NewId, Id FROM c UNION ALL SELECT Id, Id FROM o"},
    // A customer made by a user is his, as a contact or organisation he makes in its window is.
    {"Own_CustomerDetails", kStatement, "qmCustomers",
     "WITH c AS (UPDATE qmContacts SET OwnerId = :aOwnerId WHERE Id = :aId AND :aCustomerType::varchar = 'qmContacts') "
     "UPDATE qmOrganizations SET OwnerId = :aOwnerId WHERE Id = :aId AND :aCustomerType::varchar = 'qmOrganizations'"},
    {"Update_CustomerDetails", kUpdateTables, "qmCustomers", "", {}, "Id", kCustomerTables},
    // The best match first: an organisation by registered address and name, then registered
    // address, then any of its addresses; a contact by address and name before address alone.
    // A CustomerType of NULL looks for either kind, organisations first; an empty address finds
    // nothing. What is found is marked as a customer, and the organisation keeps the address as
    // its registered one when it had none.
    {"Lookup_CustomerDetails", kStatement, "qmCustomers",
     "WITH found AS (SELECT Id, CustomerType FROM ("
     "SELECT c.Id, 'qmContacts' AS CustomerType, CASE WHEN ExtractRealName(c.FileAs) = "
     "ExtractRealName(:CustomerName::varchar) THEN 3 ELSE 4 END AS Rank FROM qmContacts c "
     "WHERE coalesce(:CustomerType::varchar, 'qmContacts') = 'qmContacts' AND c.IsArchived = 0 "
     "AND ExtractEmailAddress(c.Email) = ExtractEmailAddress(:CustomerEmail::varchar) "
     "UNION ALL SELECT o.Id, 'qmOrganizations', CASE WHEN ExtractEmailAddress(o.RegisteredEmail) = "
     "ExtractEmailAddress(:CustomerEmail::varchar) THEN CASE WHEN o.Description = :CustomerCompany::varchar "
     "THEN 0 ELSE 1 END ELSE 2 END FROM qmOrganizations o "
     "WHERE coalesce(:CustomerType::varchar, 'qmOrganizations') = 'qmOrganizations' "
     "AND ExtractEmailAddress(:CustomerEmail::varchar) IN (ExtractEmailAddress(o.RegisteredEmail), "
     "ExtractEmailAddress(o.GeneralEmail), ExtractEmailAddress(o.SalesEmail), ExtractEmailAddress(o.SupportEmail))"
     ") x WHERE btrim(ExtractEmailAddress(:CustomerEmail::varchar)) <> '' ORDER BY Rank, Id LIMIT 1), "
     "mc AS (UPDATE qmContacts SET IsCustomer = 1 WHERE Id IN (SELECT Id FROM found WHERE CustomerType = 'qmContacts')), "
     "mo AS (UPDATE qmOrganizations SET IsCustomer = 1, RegisteredEmail = CASE WHEN coalesce(RegisteredEmail, '') = '' "
     "THEN :CustomerEmail::varchar ELSE RegisteredEmail END "
     "WHERE Id IN (SELECT Id FROM found WHERE CustomerType = 'qmOrganizations')) "
     "SELECT Id, CustomerType FROM found"},
};

}  // namespace

std::span<const CommandRow> PeopleCommands() { return kPeopleCommands; }

}  // namespace vex::service
