/*
 * Reads and writes each list's page size and order through ClientSettings under two layout keys
 * built from the list's name, and turns missing or unusable values into std::nullopt.
 */
#include "client/shell/lists/list_state_settings.h"

namespace vex::client {

namespace {
QString PageSizeName(const std::string& list) { return QString::fromStdString(list) + " Page Size"; }
QString OrderByName(const std::string& list) { return QString::fromStdString(list) + " Order By"; }
}  // namespace

std::optional<std::int32_t> ListStateSettings::ReadPageSize(const std::string& list) const {
  // 0 is the default for a missing key, so a missing key and a stored size of 0 or below both give
  // none.
  const int size = settings_.ReadLayoutInteger(PageSizeName(list), 0);
  return size > 0 ? std::optional(size) : std::nullopt;
}

std::optional<std::string> ListStateSettings::ReadOrderBy(const std::string& list) const {
  const QString order = settings_.ReadLayoutString(OrderByName(list));
  // Only a null QString counts as none, so a stored empty order comes back as an empty string.
  return order.isNull() ? std::nullopt : std::optional(order.toStdString());
}

void ListStateSettings::WritePageSize(const std::string& list, std::int32_t size) {
  settings_.WriteLayoutInteger(PageSizeName(list), size);
}

void ListStateSettings::WriteOrderBy(const std::string& list, const std::string& order) {
  settings_.WriteLayoutString(OrderByName(list), QString::fromStdString(order));
}

}  // namespace vex::client
