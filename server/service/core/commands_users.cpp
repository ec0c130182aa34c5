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
    {"Update_ProfileOptions", kUpdate, "qmUserConfigs",
     "SiteId PageSize ShowNavBar StartPage TimeZoneOffset DefaultLanguage Signature SMS", {}, "ProfileId"},
};

}  // namespace

std::span<const CommandRow> UserCommands() { return kUsersCommands; }

}  // namespace vex::service
