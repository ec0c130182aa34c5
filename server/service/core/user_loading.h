// Users as the service reads them: the profile of the view qmUsers, the module rights, and
// whether an administrator exists.
#pragma once

#include <cstdint>
#include <memory>

#include "vex/data/connection.h"
#include "vexlib/types.h"

namespace vex::service {

enum class NameFields { kAsStored, kTrimmed };

// The profile fields of row `row` of a query over qmUsers (Id, names, phones, address, notes,
// PageSize, ShowNavBar, StartPage, TimeZoneOffset, SMS, Signature).
void FillUserProfile(const data::QueryResult& result, int row, NameFields names, contract::TUser& user);

// The live or archived user's stored profile; null when there is no such user.
std::unique_ptr<contract::TUser> LoadUser(data::Connection& db, std::int32_t user_id);

// The user's module codes in ascending order.
void ReadUserAccess(data::Connection& db, std::int32_t user_id, contract::TUserAccess& access);

// Whether a live user holds modAdmin.
bool AdminUserExists(data::Connection& db);

}  // namespace vex::service
