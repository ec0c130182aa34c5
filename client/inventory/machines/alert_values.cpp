#include "client/inventory/machines/alert_values.h"

#include <charconv>
#include <optional>
#include <string>

#include "client/inventory/machines/detail_grid.h"
#include "client/inventory/machines/unit_formats.h"
#include "client/shell/session/edit_repository.h"

namespace vex::client {
namespace {

// The alert types of fields the machine window shows in units or through a value list.
struct AlertField {
  int alert_type;
  std::optional<UnitKind> units;
  const char* list = nullptr;
};

constexpr AlertField kShownFields[] = {
    {10, std::nullopt, "cxDomainRole"},    // the machine's domain role
    {17, UnitKind::kMemory},               // its physical memory
    {19, UnitKind::kDiskSize},             // a disk's size
    {20, UnitKind::kMemory},               // a video controller's memory
    {21, std::nullopt, "cxProcessorType"}, // a processor's role
    {22, UnitKind::kClockSpeed},           // its clock speed
    {25, UnitKind::kClockSpeed},           // its external clock
    {26, std::nullopt, "cxArchitecture"},  // its architecture
};

std::optional<std::int64_t> Number(const std::string& text) {
  std::int64_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

}  // namespace

QString AlertValueText(int alert_type, const data::Value& stored) {
  const std::optional<std::int64_t> number = stored.IsNull() ? std::nullopt : Number(stored.AsString());
  for (const AlertField& field : kShownFields) {
    if (field.alert_type != alert_type || !number) continue;
    if (field.units) return UnitText(*field.units, data::Value(*number));
    return EditText(EditRepositoryItem(field.list), QVariant(static_cast<int>(*number)));
  }
  return CellText(stored);
}

}  // namespace vex::client
