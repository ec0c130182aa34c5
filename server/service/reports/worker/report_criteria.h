// The criteria of a template's query as a caller sees and fills them in.
#pragma once

#include <memory>

#include "platform/report/template_model.h"
#include "vexlib/types.h"

namespace vex::service {

// The auto-search field criteria of the template's query, in order.
std::unique_ptr<contract::TCriteriaValues> CriteriaOf(const report::Template& report);

// The caller's values go to the auto-search field criteria position by position, as far as
// both lists go; other criteria keep the template's values.
void ApplyCriteria(report::Template& report, const contract::TCriteriaValues& values);

}  // namespace vex::service
