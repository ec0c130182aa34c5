/*
 * Hands a template's auto-search field criteria to callers and writes their answers back. Both
 * functions walk the same filter through ForEachAutoSearch. So the n-th value CriteriaOf hands out
 * lines up with the n-th criterion ApplyCriteria fills in.
 */
#include "server/service/reports/worker/report_criteria.h"

namespace vex::service {

namespace {

template <typename T, typename Visit>
void ForEachAutoSearch(T& report, Visit visit) {
  auto* view = report.QueryView();
  if (!view) return;
  // The visitor returns false to stop the walk early. A template with no query view has no
  // criteria.
  for (auto& c : view->criteria)
    if (c.kind == report::CriterionKind::kField && c.auto_search && !visit(c)) return;
}

}  // namespace

std::unique_ptr<contract::TCriteriaValues> CriteriaOf(const report::Template& report) {
  auto values = std::make_unique<contract::TCriteriaValues>();
  ForEachAutoSearch(report, [&](const report::Criterion& c) {
    auto value = std::make_unique<contract::TCriterionValue>();
    value->ShowAll = false;
    value->Value = c.value;
    value->CriteriaType = static_cast<std::int32_t>(c.kind);
    value->DataType = c.data_type;
    value->Operator = static_cast<std::int32_t>(c.op);
    value->FieldName = c.field;
    value->TableName = c.table;
    value->Mandatory = c.mandatory;
    values->AddItem(std::move(value));
    return true;
  });
  return values;
}

void ApplyCriteria(report::Template& report, const contract::TCriteriaValues& values) {
  std::int32_t next = 0;
  ForEachAutoSearch(report, [&](report::Criterion& c) {
    // With more criteria than values, the rest keep the template's values; surplus values are
    // ignored. A null item skips its criterion but still uses up its position.
    if (next == values.Count()) return false;
    if (const contract::TCriterionValue* value = values.GetItem(next)) {
      c.show_all = value->ShowAll;
      c.value = value->Value;
    }
    ++next;
    return true;
  });
}

}  // namespace vex::service
