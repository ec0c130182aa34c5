// An alert's old and new values shown as the machine window shows the field that changed: sizes
// and clock speeds in their units, coded values by their list's text, the rest as stored.
#pragma once

#include <QString>

#include "vex/data/value.h"

namespace vex::client {

struct AlertValueTexts {
  QString old_value;
  QString new_value;
};

// Where a size or a clock speed reads alike before and after though it changed (memory a few
// kilobytes larger), the new value says by how much it changed.
AlertValueTexts AlertValuesShown(int alert_type, const data::Value& old_value, const data::Value& new_value);

}  // namespace vex::client
