#include "client/shell/pages/list_page_spec.h"

namespace vex::client {

const std::vector<const PageSpec*>& ListPageSpecs() {
  static const std::vector<const PageSpec*> pages = [] {
    std::vector<const PageSpec*> all;
    for (const auto* group : {&SystemPageSpecs(), &InventoryPageSpecs(), &CalendarPageSpecs(), &HelpdeskPageSpecs()})
      for (const PageSpec& page : *group) all.push_back(&page);
    return all;
  }();
  return pages;
}

}  // namespace vex::client
