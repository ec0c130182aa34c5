#include "client/inventory/machines/unit_formats.h"

#include <QLocale>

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
  units.SetBase(kind == UnitKind::kMemory ? lib::BaseUnit::Hexidecimal : lib::BaseUnit::Decimal);
  units.SetScale(kind == UnitKind::kClockSpeed ? kHertzPerMegahertz : 1);
  units.SetRoundLimit(100);
  SetUnitTexts(units, kind);
  units.SetAutoExponent(true);
}

void SetUnitTexts(lib::ITUnitHelper& units, UnitKind kind) {
  for (std::size_t i = 0; i < std::size(kPowers); ++i)
    units.SetUnitText(kPowers[i],
                      kind == UnitKind::kClockSpeed ? kHertzTexts[i] : Text("Machines", kByteTexts[i]).toStdString());
  // Numbers in the language's form, as the program writes every other number.
  units.SetDecimalSeparator(QLocale().decimalPoint().toStdString());
}

QString UnitText(UnitKind kind, const data::Value& value) {
  if (value.IsNull()) return {};
  lib::ITUnitHelper units;
  SetUpUnits(units, kind);
  units.SetIntValue(value.AsInt64());
  return QString::fromStdString(units.Text());
}

}  // namespace vex::client
