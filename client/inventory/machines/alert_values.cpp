#include "client/inventory/machines/alert_values.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "client/inventory/machines/detail_grid.h"
#include "client/inventory/machines/unit_formats.h"
#include "client/shell/session/edit_repository.h"
#include "client/shell/session/prompts.h"

namespace vex::client {
namespace {

// The alert types of fields the machine window shows in units or through a value list.
struct AlertField {
  int alert_type;
  std::optional<UnitKind> units;
  const char* list = nullptr;
};

constexpr AlertField kShownFields[] = {
    {10, std::nullopt, "cxDomainRole"},     // the machine's domain role
    {17, UnitKind::kMemory},                // its physical memory
    {19, UnitKind::kDiskSize},              // a disk's size
    {20, UnitKind::kMemory},                // a video controller's memory
    {21, std::nullopt, "cxProcessorType"},  // a processor's role
    {22, UnitKind::kClockSpeed},            // its clock speed
    {25, UnitKind::kClockSpeed},            // its external clock
    {26, std::nullopt, "cxArchitecture"},   // its architecture
};

// How the new value tells by how much it changed where both read alike.
constexpr const char* kMore = QT_TRANSLATE_NOOP("Machines", "%1 (%2 more)");
constexpr const char* kLess = QT_TRANSLATE_NOOP("Machines", "%1 (%2 less)");

std::optional<std::int64_t> Number(const std::string& text) {
  std::int64_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

// The alert type's field the machine window shows in units or through a value list; none for
// the others.
const AlertField* ShownField(int alert_type) {
  for (const AlertField& field : kShownFields)
    if (field.alert_type == alert_type) return &field;
  return nullptr;
}

QString ValueShown(const AlertField* field, const std::optional<std::int64_t>& number, const data::Value& stored) {
  if (field == nullptr || !number) return CellText(stored);
  if (field->units) return UnitText(*field->units, data::Value(*number));
  return EditText(EditRepositoryItem(field->list), QVariant(static_cast<int>(*number)));
}

std::optional<std::int64_t> NumberOf(const data::Value& stored) {
  return stored.IsNull() ? std::nullopt : Number(stored.AsString());
}

}  // namespace

AlertValueTexts AlertValuesShown(int alert_type, const data::Value& old_value, const data::Value& new_value) {
  const AlertField* field = ShownField(alert_type);
  const std::optional<std::int64_t> before = NumberOf(old_value);
  const std::optional<std::int64_t> after = NumberOf(new_value);
  AlertValueTexts shown{ValueShown(field, before, old_value), ValueShown(field, after, new_value)};
  if (field == nullptr || !field->units || !before || !after || *before == *after || shown.old_value != shown.new_value)
    return shown;
  // Unsigned, the difference of any two 64-bit values is exact.
  const bool more = *after > *before;
  const std::uint64_t change = more ? static_cast<std::uint64_t>(*after) - static_cast<std::uint64_t>(*before)
                                    : static_cast<std::uint64_t>(*before) - static_cast<std::uint64_t>(*after);
  if (change > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return shown;
  const QString by = UnitText(*field->units, data::Value(static_cast<std::int64_t>(change)));
  shown.new_value = Text("Machines", more ? kMore : kLess).arg(shown.new_value, by);
  return shown;
}

}  // namespace vex::client
