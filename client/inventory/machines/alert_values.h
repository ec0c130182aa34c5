// An alert's old and new values shown as the machine window shows the field that changed: sizes
// and clock speeds in their units, coded values by their list's text, the rest as stored.
#pragma once

#include <QString>

#include "vex/data/value.h"

namespace vex::client {

QString AlertValueText(int alert_type, const data::Value& stored);

}  // namespace vex::client
