/*
 * Gathers the four groups' page descriptors into one list of pointers, built once on first call,
 * in the order system, inventory, calendar, help desk.
 */
#include "client/shell/pages/list_page_descriptor.h"

namespace vex::client {

const std::vector<const PageDescriptor*>& ListPageDescriptors() {
  static const std::vector<const PageDescriptor*> pages = [] {
    std::vector<const PageDescriptor*> all;
    for (const auto* group : {&SystemPageDescriptors(), &InventoryPageDescriptors(), &CalendarPageDescriptors(), &HelpdeskPageDescriptors()})
      for (const PageDescriptor& page : *group) all.push_back(&page);
    return all;
  }();
  return pages;
}

}  // namespace vex::client
