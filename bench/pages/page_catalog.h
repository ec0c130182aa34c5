// The catalogue the main window's pages are measured on, made in SQL: help calls of 10,000
// customers, mail (nine in ten in the Inbox, the rest sent, a third linked to calls), machines,
// and alerts on machines, devices, disks and installed software, one in ten an appointment's
// reminder.
#pragma once

#include <string>

namespace vex::service::testing {

struct CatalogSize {
  int rows;    // help calls, messages and machines each
  int alerts;
};

// Fills a ready catalogue that holds its administrator (the calls' assignee and the contacts'
// owner), then vacuums and analyses it, as a catalogue in use is.
void FillPageCatalog(const std::string& catalog, const CatalogSize& size);

}  // namespace vex::service::testing
