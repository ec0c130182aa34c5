// Each list's page size and order kept in the client's settings, under the desk's layout values:
// the list's name followed by " Page Size" and by " Order By".
#pragma once

#include "client/shell/session/client_settings.h"
#include "vex/lib/list_refresh.h"

namespace vex::client {

class ListStateSettings : public lib::ListStateStore {
 public:
  explicit ListStateSettings(ClientSettings& settings) : settings_(settings) {}

  // A stored size below 1 counts as none. A value that is not an integer raises SettingTypeError.
  std::optional<std::int32_t> ReadPageSize(const std::string& list) const override;
  std::optional<std::string> ReadOrderBy(const std::string& list) const override;
  void WritePageSize(const std::string& list, std::int32_t size) override;
  void WriteOrderBy(const std::string& list, const std::string& order) override;

 private:
  ClientSettings& settings_;
};

}  // namespace vex::client
