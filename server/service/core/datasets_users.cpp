// Datasets of users, groups, profiles and item shares. Password digests and session numbers stay
// on the server: only VerifyLogon, which the logon reads itself, selects them.
#include "server/service/core/core_declarations.h"

namespace vex::service {

namespace {

// Each row gives a dataset name, a table (empty for some rows), a field list in the order of its
// SELECT, and the statement. Only VerifyLogon reads Password and the session columns, matching
// UserName and Password to the bound values among unarchived users. TechnicianList needs DISTINCT
// because a user who holds both module codes joins twice. GroupUserSummary gives one row per
// membership. UserGroups lists every group with IsMember 1 or 0. ItemShares adds, with AccessLevel
// 2, each of the user's groups that holds no share of the item.
constexpr DatasetRow kUsersDatasets[] = {
    {"VerifyLogon", "",
     "Id:i:k IsArchived:b ArchivedDate:t OwnerId:i FileAs:s100 FirstName:s50 LastName:s50 JobTitle:s255 "
     "Organization:s255 Email:s255 WorkPhone:s30 HomePhone:s30 MobilePhone:s30 FaxNumber:s30 Address:m Postal:m "
     "Notes:m ParentId:i UserName:s16 Password:s255 SiteId:i WebSession:i WinSession:i SOAPSession:i PageSize:i "
     "ShowNavBar:b StartPage:s50 TimeZoneOffset:i Signature:m SMS:s30",
     "SELECT Id, IsArchived, ArchivedDate, OwnerId, FileAs, FirstName, LastName, JobTitle, Organization, Email, "
     "WorkPhone, HomePhone, MobilePhone, FaxNumber, Address, Postal, Notes, ParentId, UserName, Password, SiteId, "
     "WebSession, WinSession, SOAPSession, PageSize, ShowNavBar, StartPage, TimeZoneOffset, Signature, SMS "
     "FROM qmUsers WHERE IsArchived = 0 AND UserName = :aUserName AND Password = :aPassword LIMIT 1"},
    {"UserModuleCodes", "", "ModuleCode:i:k",
     "SELECT ModuleCode FROM qmModuleUsers WHERE UserId = :aUserId"},
    {"Users", "qmUsers",
     "Id:i:k OwnerId:i FileAs:s100 FirstName:s50 LastName:s50 JobTitle:s255 Organization:s255 Email:s255 "
     "WorkPhone:s30 HomePhone:s30 MobilePhone:s30 FaxNumber:s30 Address:m Postal:m Notes:m ParentId:i "
     "UserName:s16 SiteId:i PageSize:i ShowNavBar:b StartPage:s50 TimeZoneOffset:i Signature:m SMS:s30",
     "SELECT Id, OwnerId, FileAs, FirstName, LastName, JobTitle, Organization, Email, WorkPhone, HomePhone, "
     "MobilePhone, FaxNumber, Address, Postal, Notes, ParentId, UserName, SiteId, PageSize, ShowNavBar, StartPage, "
     "TimeZoneOffset, Signature, SMS FROM qmUsers WHERE IsArchived = 0"},
    {"UserList", "", "Id:i:k FileAs:s100 Organization:s255",
     "SELECT Id, FileAs, Organization FROM qmUsers WHERE IsArchived = 0"},
    {"TechnicianList", "", "Id:i:k FileAs:s100",
     "SELECT DISTINCT u.Id, u.FileAs FROM qmUsers u JOIN qmModuleUsers m ON m.UserId = u.Id "
     "WHERE u.IsArchived = 0 AND m.ModuleCode IN (5, 9)"},
    {"Profile", "qmContacts",
     "Id:i:k OwnerId:i FileAs:s100 FirstName:s50 LastName:s50 JobTitle:s255 Organization:s255 Email:s255 "
     "WorkPhone:s30 HomePhone:s30 MobilePhone:s30 FaxNumber:s30 Address:m Postal:m Notes:m ParentId:i",
     "SELECT Id, OwnerId, FileAs, FirstName, LastName, JobTitle, Organization, Email, WorkPhone, HomePhone, "
     "MobilePhone, FaxNumber, Address, Postal, Notes, ParentId FROM qmContacts "
     "WHERE IsArchived = 0 AND Id = :UserId"},
    {"ProfileOptions", "qmUserConfigs",
     "ProfileId:i:k UserName:s16 SiteId:i PageSize:i ShowNavBar:b StartPage:s50 TimeZoneOffset:i "
     "DefaultLanguage:i Signature:m SMS:s30",
     "SELECT ProfileId, UserName, SiteId, PageSize, ShowNavBar, StartPage, TimeZoneOffset, DefaultLanguage, "
     "Signature, SMS FROM qmUserConfigs WHERE ProfileId = :UserId"},
    {"Groups", "qmGroups", "Id:i:k GroupName:s50", "SELECT Id, GroupName FROM qmGroups"},
    {"GroupSummary", "qmGroups", "Id:i:k GroupName:s50 CountUsers:i",
     "SELECT Id, GroupName, CountUsers FROM qmGroupSummary"},
    {"UserGroups", "qmGroupUsers", "id:i:k GroupName:s50 IsMember:i",
     "SELECT g.Id AS id, g.GroupName, CASE WHEN EXISTS (SELECT 1 FROM qmGroupUsers gu "
     "WHERE gu.GroupId = g.Id AND gu.UserId = :UserId) THEN 1 ELSE 0 END AS IsMember "
     "FROM qmGroups g ORDER BY g.GroupName"},
    {"GroupUserSummary", "",
     "Id:i:k IsArchived:b ArchivedDate:t OwnerId:i FileAs:s100 FirstName:s50 LastName:s50 JobTitle:s255 "
     "Organization:s255 Email:s255 WorkPhone:s30 HomePhone:s30 MobilePhone:s30 FaxNumber:s30 Address:m Postal:m "
     "Notes:m ParentId:i UserName:s16 SiteId:i PageSize:i ShowNavBar:b StartPage:s50 TimeZoneOffset:i "
     "Signature:m SMS:s30 GroupId:i",
     "SELECT u.Id, u.IsArchived, u.ArchivedDate, u.OwnerId, u.FileAs, u.FirstName, u.LastName, u.JobTitle, "
     "u.Organization, u.Email, u.WorkPhone, u.HomePhone, u.MobilePhone, u.FaxNumber, u.Address, u.Postal, u.Notes, "
     "u.ParentId, u.UserName, u.SiteId, u.PageSize, u.ShowNavBar, u.StartPage, u.TimeZoneOffset, u.Signature, "
     "u.SMS, gu.GroupId FROM qmUsers u JOIN qmGroupUsers gu ON gu.UserId = u.Id WHERE u.IsArchived = 0"},
    // The operation may put an id list or a subquery in place of ":aGroupIds"; bound, it is one id.
    {"UsersInGroups", "", "Id:i:k FileAs:s100 Organization:s255",
     "SELECT u.Id, u.FileAs, u.Organization FROM qmUsers u WHERE u.IsArchived = 0 AND EXISTS "
     "(SELECT 1 FROM qmGroupUsers gu WHERE gu.UserId = u.Id AND gu.GroupId IN (:aGroupIds))"},
    {"CheckUserHasGroupAccess", "", "HasAccess:i",
     "SELECT count(*)::integer AS HasAccess FROM qmGroupUsers WHERE UserId = :aUserId AND GroupId = :aGroupId"},
    {"TeamUsers", "qmGroupUsers",
     "Id:i:k ParentId:i Notes:m Address:m FaxNumber:s30 MobilePhone:s30 HomePhone:s30 WorkPhone:s30 Email:s255 "
     "LastName:s50 FirstName:s50 FileAs:s100 UserName:s16 SiteId:i TimeZoneOffset:i",
     "SELECT u.Id, u.ParentId, u.Notes, u.Address, u.FaxNumber, u.MobilePhone, u.HomePhone, u.WorkPhone, u.Email, "
     "u.LastName, u.FirstName, u.FileAs, u.UserName, u.SiteId, u.TimeZoneOffset "
     "FROM qmUsers u JOIN qmGroupUsers gu ON gu.UserId = u.Id WHERE u.IsArchived = 0 AND gu.GroupId = :aTeamId"},
    {"ItemShares", "qmGroupItems", "GroupId:i:k ItemId:i GroupName:s50 AccessLevel:i",
     "SELECT gi.GroupId, gi.ItemId, g.GroupName, gi.ViewOnly::integer AS AccessLevel "
     "FROM qmGroupItems gi JOIN qmGroups g ON g.Id = gi.GroupId "
     "WHERE gi.ItemId = :ItemId AND gi.ItemType = :ItemType "
     "UNION SELECT g.Id, :ItemId, g.GroupName, 2 FROM qmGroups g JOIN qmGroupUsers gu ON gu.GroupId = g.Id "
     "WHERE gu.UserId = :UserId AND NOT EXISTS (SELECT 1 FROM qmGroupItems gi WHERE gi.GroupId = g.Id "
     "AND gi.ItemId = :ItemId AND gi.ItemType = :ItemType)"},
};

}  // namespace

// The span views the static table, so it stays valid for the whole run and keeps the listed order.
std::span<const DatasetRow> UserDatasets() { return kUsersDatasets; }

}  // namespace vex::service
