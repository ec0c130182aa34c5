// The subquery of the item ids a user may see in a list: public items where the table has a
// public flag, items shared with any of the user's groups, and for tasks the rules of
// inherited project permissions (a task of its own permissions is seen through its own shares).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vex::data {

// " ( ... )" for use after "Id IN". The table name must be a plain identifier (FilterError).
std::string ItemPermissionSQL(std::string_view table_name, std::int32_t user_id);

}  // namespace vex::data
