#include "client/shell/lists/number_text.h"

#include <QLocale>

#include "vex/data/names.h"

namespace vex::client {

bool IsMoneyField(std::string_view field) {
  for (std::string_view money : {"Cost", "SalvageValue", "EstimatedCost"}) {
    if (data::EqualsIgnoringCase(field, money)) return true;
  }
  return false;
}

QString NumberText(double value, bool money) {
  return QLocale().toString(value, 'f', money ? 2 : QLocale::FloatingPointShortest);
}

}  // namespace vex::client
