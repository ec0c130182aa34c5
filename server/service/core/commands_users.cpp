// Commands of users, groups and profiles.
#include "server/service/core/core_declarations.h"

namespace vex::service {

namespace {

using enum CommandPattern;

constexpr CommandRow kUsersCommands[] = {
    // Only the configuration row goes: the user's contact row stays.
    {"Delete_Users", kStatement, "qmUsers", "DELETE FROM qmUserConfigs WHERE ProfileId = :OLD_Id"},
    {"Groups", kEditDelete, "qmGroups", "GroupName"},
    {"Update_Profile", kUpdate, "qmContacts",
     "FileAs FirstName LastName JobTitle Organization Email WorkPhone HomePhone MobilePhone FaxNumber Address "
     "Postal Notes ParentId"},
    {"Update_ProfileOptions", kStatement, "qmUserConfigs",
     "UPDATE qmUserConfigs SET SiteId = :SiteId, PageSize = :PageSize, ShowNavBar = :ShowNavBar, "
     "StartPage = :StartPage, TimeZoneOffset = :TimeZoneOffset, DefaultLanguage = :DefaultLanguage, "
     "Signature = :Signature, SMS = :SMS WHERE ProfileId = :OLD_ProfileId"},
};

}  // namespace

std::span<const CommandRow> UserCommands() { return kUsersCommands; }

}  // namespace vex::service
