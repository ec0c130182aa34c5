/*
 * Converts a contract filter tree into the data layer's FilterCriteriaList. ListFrom and ItemFrom
 * call each other, because an item's ListItems holds a nested list, so the recursion depth follows
 * the input. A null entry inside a collection throws FilterError, while an absent collection
 * leaves the matching output empty.
 */
#include "vex/data/contract_filter.h"

#include "vex/data/errors.h"
#include "vex/lib/text.h"

namespace vex::data {

namespace {

// Declared ahead because ItemFrom calls it.
FilterCriteriaList ListFrom(const contract::TqmFilterCriteriaList& list);

FilterCriteriaItem ItemFrom(const contract::TqmFilterCriteriaItem& item) {
  FilterCriteriaItem out;
  out.field_name = item.FieldName;
  out.operator_kind = item.OperatorKind;
  out.is_list = item.IsList;
  if (item.Values != nullptr) {
    for (std::int32_t i = 0; i < item.Values->Count(); ++i) {
      const contract::TqmField* field = item.Values->GetItem(i);
      if (field == nullptr) throw FilterError("A value of the filter on " + lib::Quoted(item.FieldName) + " is missing");
      // Each value keeps its null flag next to its value.
      out.values.push_back({field->IsNull, field->Value});
    }
  }
  if (item.ListItems != nullptr) out.list_items = ListFrom(*item.ListItems);
  return out;
}

FilterCriteriaList ListFrom(const contract::TqmFilterCriteriaList& list) {
  FilterCriteriaList out;
  out.list_operator = list.ListOperator;
  if (list.ListItems == nullptr) return out;
  for (std::int32_t i = 0; i < list.ListItems->Count(); ++i) {
    const contract::TqmFilterCriteriaItem* item = list.ListItems->GetItem(i);
    if (item == nullptr) throw FilterError("A filter item is missing");
    out.items.push_back(ItemFrom(*item));
  }
  return out;
}

}  // namespace

// A null top-level list means no filter at all, which is distinct from an empty list.
std::optional<FilterCriteriaList> FilterFromContract(const contract::TqmFilterCriteriaList* list) {
  if (list == nullptr) return std::nullopt;
  return ListFrom(*list);
}

}  // namespace vex::data
