/*
 * Decides which operations take no session and how large their requests may be. The names form a
 * sorted table searched in binary order. The limit reads "Sessionless Request Size" on every call
 * and raises any value below one to one byte.
 */
#include "server/service/core/sessionless_operations.h"

#include <algorithm>
#include <array>

namespace vex::service {
namespace {

// Sorted, for the search.
constexpr std::array<std::string_view, 18> kSessionless = {
    "Diagnose",           "GetAssetTag",       "GetDatasetSchema",          "GetFaqArticleDA",
    "GetFaqCategoriesDA", "GetFaqCategoryDA",  "GetServerTime",             "GetSupportHistory",
    "GetSystemInfo",      "InitializeAdminUser", "InitializeDatabaseSettings", "Logon",
    "MonitorLogon",       "NewSupportActivity", "NewSupportRequest",         "ServerStatus",
    "ServerVersion",      "UserItemAccess"};

}  // namespace

bool IsSessionless(std::string_view operation) {
  // The match is case-sensitive and byte-ordered, so a new name must keep the table sorted, or the
  // search can miss it.
  return std::binary_search(kSessionless.begin(), kSessionless.end(), operation);
}

std::size_t SessionlessRequestLimit(ServiceSettings& settings, std::string_view operation) {
  // An empty name skips the lookup and gets the limit.
  if (!operation.empty() && !IsSessionless(operation)) return 0;
  return static_cast<std::size_t>(std::max(1, setting::ReadSetting(settings.Settings(), kSessionlessRequestSize)));
}

}  // namespace vex::service
