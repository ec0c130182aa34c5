// Datasets of contacts, organisations and customers.
#include "server/service/people/people_declarations.h"

namespace vex::service {

namespace {

// ProfileId comes from qmUserConfigs by LEFT JOIN, so it is null for a contact that is no user's
// profile. ContactsAndOrganizations is three UNION ALL parts. The first holds contacts that are a
// profile, tagged 'qmUsers' with OwnerId -1. The second holds the other contacts, tagged
// 'qmContacts'. The third holds organisations, tagged 'qmOrganizations', with Description filling
// both FileAs and Organization. EXISTS and NOT EXISTS put each contact in one part only. That tag
// is the ItemType that ContactsAndOrgsChange reads when a row is deleted.
constexpr DatasetRow kPeopleDatasets[] = {
    {"Contacts", "qmContacts",
     "Id:i:k ProfileId:i OwnerId:i IsCustomer:b:r FileAs:s100 FirstName:s50 LastName:s50 JobTitle:s255 "
     "Organization:s255 Email:s255 WorkPhone:s30 HomePhone:s30 MobilePhone:s30 FaxNumber:s30 Address:m Postal:m "
     "Notes:m ParentId:i CustomerAutoPriority:i:r CustomerAutoAssignToId:i CustomerAutoAssignTo:s100 "
     "CustomerAutoAssignToArchived:b",
     "SELECT c.Id, u.ProfileId, c.OwnerId, c.IsCustomer, c.FileAs, c.FirstName, c.LastName, c.JobTitle, "
     "c.Organization, c.Email, c.WorkPhone, c.HomePhone, c.MobilePhone, c.FaxNumber, c.Address, c.Postal, c.Notes, "
     "c.ParentId, c.CustomerAutoPriority, c.CustomerAutoAssignToId, a.FileAs AS CustomerAutoAssignTo, "
     "a.IsArchived AS CustomerAutoAssignToArchived "
     "FROM qmContacts c LEFT JOIN qmUserConfigs u ON u.ProfileId = c.Id "
     "LEFT JOIN qmContacts a ON a.Id = c.CustomerAutoAssignToId WHERE c.IsArchived = 0"},
    {"Organizations", "qmOrganizations",
     "Id:i:k OwnerId:i IsManagedSite:b:r IsPublisher:b:r IsVendor:b:r IsServiceProvider:b:r IsCustomer:b:r "
     "Description:s255 GeneralPhone:s30 SalesPhone:s30 SupportPhone:s30 FaxNumber:s30 GeneralEmail:s255 "
     "SalesEmail:s255 SupportEmail:s255 RegisteredEmail:s255 WebSite:s255 NewsGroups:s255 Address:m Postal:m "
     "Notes:m CustomerAutoPriority:i:r CustomerAutoAssignToId:i CustomerAutoAssignTo:s100 "
     "CustomerAutoAssignToArchived:b",
     "SELECT o.Id, o.OwnerId, o.IsManagedSite, o.IsPublisher, o.IsVendor, o.IsServiceProvider, o.IsCustomer, "
     "o.Description, o.GeneralPhone, o.SalesPhone, o.SupportPhone, o.FaxNumber, o.GeneralEmail, o.SalesEmail, "
     "o.SupportEmail, o.RegisteredEmail, o.WebSite, o.NewsGroups, o.Address, o.Postal, o.Notes, "
     "o.CustomerAutoPriority, o.CustomerAutoAssignToId, a.FileAs AS CustomerAutoAssignTo, "
     "a.IsArchived AS CustomerAutoAssignToArchived "
     "FROM qmOrganizations o LEFT JOIN qmContacts a ON a.Id = o.CustomerAutoAssignToId WHERE o.IsArchived = 0"},
    {"OrganizationList", "", "Id:i:k Description:s255", "SELECT Id, Description FROM qmOrganizations"},
    {"ContactsAndOrganizations", "qmContactsAndOrganizations",
     "Id:i:k ItemType:s32 OwnerId:i FileAs:s255 Organization:s255 Email:s255 Phone1:s30 Phone2:s30 Phone3:s30 "
     "FaxNumber:s30",
     "SELECT c.Id, 'qmUsers' AS ItemType, -1 AS OwnerId, c.FileAs::varchar AS FileAs, c.Organization, c.Email, "
     "c.WorkPhone AS Phone1, c.HomePhone AS Phone2, c.MobilePhone AS Phone3, c.FaxNumber "
     "FROM qmContacts c WHERE c.IsArchived = 0 AND EXISTS (SELECT 1 FROM qmUserConfigs u WHERE u.ProfileId = c.Id) "
     "UNION ALL SELECT c.Id, 'qmContacts', c.OwnerId, c.FileAs::varchar, c.Organization, c.Email, c.WorkPhone, "
     "c.HomePhone, c.MobilePhone, c.FaxNumber FROM qmContacts c "
     "WHERE c.IsArchived = 0 AND NOT EXISTS (SELECT 1 FROM qmUserConfigs u WHERE u.ProfileId = c.Id) "
     "UNION ALL SELECT o.Id, 'qmOrganizations', o.OwnerId, o.Description, o.Description, o.GeneralEmail, "
     "o.GeneralPhone, o.SalesPhone, o.SupportPhone, o.FaxNumber FROM qmOrganizations o WHERE o.IsArchived = 0"},
    {"AddressList", "", "Id:i:k FileAs:s255 Email:s255",
     "SELECT Id, FileAs::varchar AS FileAs, Email FROM qmContacts WHERE IsArchived = 0 AND Email <> '' "
     "UNION SELECT Id, Description, GeneralEmail FROM qmOrganizations WHERE IsArchived = 0 AND GeneralEmail <> ''"},
    {"CustomerList", "", "Id:i:k CustomerType:s32:k CustomerName:s255",
     "SELECT Id, 'qmContacts' AS CustomerType, FileAs::varchar AS CustomerName FROM qmContacts WHERE IsCustomer = 1 "
     "UNION SELECT Id, 'qmOrganizations', Description FROM qmOrganizations WHERE IsCustomer = 1"},
    {"CustomerDetails", "qmCustomers",
     "Id:i:k CustomerType:s32:k CustomerName:s255 CustomerCompany:s255 CustomerEmail:s255 CustomerPhone:s30",
     "SELECT Id, 'qmContacts' AS CustomerType, FileAs::varchar AS CustomerName, Organization AS CustomerCompany, "
     "Email AS CustomerEmail, WorkPhone AS CustomerPhone FROM qmContacts WHERE IsCustomer = 1 "
     "UNION SELECT Id, 'qmOrganizations', Description, Description, RegisteredEmail, GeneralPhone "
     "FROM qmOrganizations WHERE IsCustomer = 1"},
    {"CustomerReferences", "",
     "Id:i:o ItemId:i:o ItemType:s32:o RefId:i:o RefType:s32:o Description:s255:o",
     "SELECT :aId::integer AS Id, :aId::integer AS ItemId, 'qmContacts' AS ItemType, m.Id AS RefId, "
     "'qmMachines' AS RefType, m.MachineName::varchar AS Description FROM qmMachines m "
     "WHERE m.IsArchived = 0 AND m.CustomerId = :aId AND m.CustomerType = 'qmContacts'"},
    {"CustomerActivity", "",
     "Id:i:k DateOpened:t AssignedToId:i AssignedTo:s100 CategoryId:i Subject:s255 Status:i Priority:i "
     "DateClosed:t ResponseRequired:b PreferedResponseMethod:i",
     "SELECT h.Id, h.DateOpened, h.AssignedToId, a.FileAs AS AssignedTo, h.CategoryId, h.Subject, h.Status, "
     "h.Priority, h.DateClosed, h.ResponseRequired, h.PreferedResponseMethod "
     "FROM qmHelpcalls h LEFT JOIN qmContacts a ON a.Id = h.AssignedToId "
     "WHERE h.IsArchived = 0 AND h.CustomerId = :aCustomerId AND h.CustomerType = :aCustomerType"},
};

}  // namespace

// Returns a view of the constant table in place. CustomerList and CustomerDetails take only rows
// with IsCustomer = 1, with no archive test, and tell contacts from organisations by CustomerType.
// CustomerReferences gives one row per unarchived machine whose customer is contact :aId; every
// row carries :aId as both Id and ItemId. CustomerActivity lists unarchived helpcalls by customer
// id and type. The "OrganizationList" SQL has no archive filter, and AddressList keeps only
// non-empty emails.
std::span<const DatasetRow> PeopleDatasets() { return kPeopleDatasets; }

}  // namespace vex::service
