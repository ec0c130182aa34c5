/*
 * Turns rows of qmUsers into contract::TUser and reads a user's module rows. Columns are looked up
 * by name, so a missing or NULL column reads as empty text or zero instead of failing.
 * FillUserProfile copies the text fields from one table and trims the name fields only when asked,
 * while LoadUser keeps them as stored.
 */
#include "server/service/core/user_loading.h"

#include <charconv>
#include <string>

#include "vex/data/names.h"

namespace vex::service {
namespace {

// Empty for a column the result lacks or for a NULL value.
std::string TextOf(const data::QueryResult& result, int row, std::string_view column) {
  const auto index = result.FindColumn(column);
  if (!index || result.IsNull(row, *index)) return {};
  return std::string(result.Text(row, *index));
}

std::int32_t IntegerOf(const data::QueryResult& result, int row, std::string_view column) {
  const std::string text = TextOf(result, row, column);
  std::int32_t value = 0;
  // from_chars leaves value at 0 for empty text, text not starting with a digit or minus sign, or
  // a number beyond int32; it stops at the first non-digit, so "12a" reads 12.
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

void FillUserProfile(const data::QueryResult& result, int row, NameFields names, contract::TUser& user) {
  using contract::TUser;
  // The name fields lose their blanks at logon; the free texts keep them.
  struct TextField {
    std::string TUser::*member;
    std::string_view column;
    bool is_name;
  };
  // Thirteen name fields are trimmed under kTrimmed; Address, Postal, Notes and Signature never
  // are.
  static constexpr TextField kTextFields[] = {
      {&TUser::UserName, "UserName", true},       {&TUser::FileAs, "FileAs", true},
      {&TUser::FirstName, "FirstName", true},     {&TUser::LastName, "LastName", true},
      {&TUser::JobTitle, "JobTitle", true},       {&TUser::Organization, "Organization", true},
      {&TUser::Email, "Email", true},             {&TUser::WorkPhone, "WorkPhone", true},
      {&TUser::HomePhone, "HomePhone", true},     {&TUser::MobilePhone, "MobilePhone", true},
      {&TUser::FaxNumber, "FaxNumber", true},     {&TUser::StartPage, "StartPage", true},
      {&TUser::SMS, "SMS", true},                 {&TUser::Address, "Address", false},
      {&TUser::Postal, "Postal", false},          {&TUser::Notes, "Notes", false},
      {&TUser::Signature, "Signature", false},
  };
  for (const TextField& field : kTextFields) {
    std::string text = TextOf(result, row, field.column);
    const bool trim = field.is_name && names == NameFields::kTrimmed;
    // Trimming copies the trimmed view of text; otherwise the text is moved in.
    user.*field.member = trim ? std::string(data::TrimBlanks(text)) : std::move(text);
  }
  user.Id = IntegerOf(result, row, "Id");
  user.DefaultPageSize = IntegerOf(result, row, "PageSize");
  // Any nonzero value is true; NULL or missing is false.
  user.ShowNavBar = IntegerOf(result, row, "ShowNavBar") != 0;
  user.TimeZoneOffset = IntegerOf(result, row, "TimeZoneOffset");
}

std::unique_ptr<contract::TUser> LoadUser(data::Connection& db, std::int32_t user_id) {
  const data::QueryResult result = db.Execute("SELECT * FROM qmUsers WHERE Id = $1", {user_id});
  // There is no archive filter, so archived users load too.
  if (result.RowCount() == 0) return nullptr;
  auto user = std::make_unique<contract::TUser>();
  FillUserProfile(result, 0, NameFields::kAsStored, *user);
  return user;
}

void ReadUserAccess(data::Connection& db, std::int32_t user_id, contract::TUserAccess& access) {
  // Codes outside 0..255 are left out by the query; each kept code is added in ascending order,
  // and access is not cleared first.
  const data::QueryResult result = db.Execute(
      "SELECT ModuleCode FROM qmModuleUsers WHERE UserId = $1 AND ModuleCode BETWEEN 0 AND 255"
      " ORDER BY ModuleCode",
      {user_id});
  for (int row = 0; row < result.RowCount(); ++row) {
    access.AddItem(static_cast<contract::TModuleCode>(IntegerOf(result, row, "ModuleCode")));
  }
}

bool AdminUserExists(data::Connection& db) {
  // LIMIT 1 stops at the first live user with a module row of code 0.
  return db.Execute("SELECT 1 FROM qmUsers u JOIN qmModuleUsers mu ON u.Id = mu.UserId"
                    " WHERE mu.ModuleCode = 0 AND u.IsArchived = 0 LIMIT 1")
             .RowCount() > 0;
}

}  // namespace vex::service
