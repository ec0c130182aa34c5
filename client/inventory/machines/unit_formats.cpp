#include "client/inventory/machines/unit_formats.h"

#include "client/shell/session/prompts.h"

namespace vex::client {

namespace {

constexpr lib::Power kPowers[] = {lib::Power::Zero, lib::Power::Kilo, lib::Power::Mega, lib::Power::Giga,
                                  lib::Power::Tera, lib::Power::Peta, lib::Power::Exa};
constexpr const char* kByteTexts[] = {QT_TRANSLATE_NOOP("Machines", "Bytes"), QT_TRANSLATE_NOOP("Machines", "KB"),
                                      QT_TRANSLATE_NOOP("Machines", "MB"),    QT_TRANSLATE_NOOP("Machines", "GB"),
                                      QT_TRANSLATE_NOOP("Machines", "TB"),    QT_TRANSLATE_NOOP("Machines", "PB"),
                                      QT_TRANSLATE_NOOP("Machines", "EB")};
constexpr const char* kHertzTexts[] = {"Hz", "KHz", "MHz", "GHz", "THz", "PHz", "EHz"};
constexpr std::int32_t kHertzPerMegahertz = 1000000;

}  // namespace

void SetUpUnits(lib::ITUnitHelper& units, UnitKind kind) {
  const bool clock = kind == UnitKind::kClockSpeed;
  units.SetBase(kind == UnitKind::kMemory ? lib::BaseUnit::Hexidecimal : lib::BaseUnit::Decimal);
  units.SetScale(clock ? kHertzPerMegahertz : 1);
  units.SetRoundLimit(100);
  for (std::size_t i = 0; i < std::size(kPowers); ++i)
    units.SetUnitText(kPowers[i], clock ? kHertzTexts[i] : Text("Machines", kByteTexts[i]).toStdString());
  units.SetAutoExponent(true);
}

QString UnitText(UnitKind kind, const data::Value& value) {
  if (value.IsNull()) return {};
  lib::ITUnitHelper units;
  SetUpUnits(units, kind);
  units.SetIntValue(value.AsInt64());
  return QString::fromStdString(units.Text());
}

}  // namespace vex::client
