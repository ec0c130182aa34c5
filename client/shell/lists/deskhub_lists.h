// Every list the desk shows, made once after the logon: the 43 server lists in their fixed order,
// each with its load call, page size, order and key, and the 13 speakers whose Speak reloads the
// lists that may show a changed record, in that order. A list loads only for a user with its
// module rights; the selections that parameterise some lists live here too.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/shell/lists/list_state_settings.h"
#include "client/shell/lists/server_list.h"
#include "vex/lib/module_rights.h"

namespace vex::client {

// The selections and filters some lists are asked with.
struct ListSelections {
  contract::TOwnerFilter task_owner = contract::TOwnerFilter::oftAll;
  contract::TActivityFilter task_activity = contract::TActivityFilter::aftActive;
  contract::TOwnerFilter helpcall_owner = contract::TOwnerFilter::oftAll;
  contract::TActivityFilter helpcall_activity = contract::TActivityFilter::aftActive;
  std::int32_t network = 0;  // -2: the disconnected machines
  std::int32_t message_folder = 0;
  std::int32_t article_category = 0;
  double calendar_origin = 0;  // first day of the calendar's month view, as an OLE date
  double calendar_date = 0;    // the day chosen in the calendar, today at first
  double calendar_slot = 0;    // start of the slot chosen in the day view, as an OLE date; 0 for none
};

class DeskhubLists {
 public:
  static const std::vector<std::string>& SpeakerNames();

  DeskhubLists(ServerAccess& access, const ResultCheck& check);

  ServerList& List(const std::string& subscriber) const;
  lib::RefreshSpeaker& Speaker(const std::string& name);
  // The lists in the order they stand here, which is each speaker's order of reloading.
  const std::vector<std::unique_ptr<ServerList>>& Lists() const { return lists_; }

  ListSelections selections;

  // Stored with the user's settings; the caller reloads the list.
  void SetHelpcallFilters(contract::TOwnerFilter owner, contract::TActivityFilter activity);
  void SetTaskFilters(contract::TOwnerFilter owner, contract::TActivityFilter activity);
  // A different network reloads its list (the disconnected machines for -2).
  void SetNetworkFilter(std::int32_t network);
  // Each answers whether the value changed; the caller reloads.
  bool SetMessageFolder(std::int32_t folder);
  bool SetArticleCategory(std::int32_t category);
  // A different first day of the month view reloads the appointments.
  void SetCalendarOrigin(double origin);
  // Nothing reloads: the calendar's callers do.
  void SetCalendarDate(double date) { selections.calendar_date = date; }
  // The loaded appointments that start on the calendar's day, by row: the day's printout.
  std::vector<int> CalendarDayAppointments() const;

  // Another user logged on: every list forgets its rows, and the selections that name a record
  // of the previous user's (a folder, a category, a network, a slot) go back to none.
  void ForgetPreviousUser();

 private:
  ServerAccess& access_;
  ListStateSettings state_;
  std::map<std::string, std::unique_ptr<lib::RefreshSpeaker>> speakers_;
  std::vector<std::unique_ptr<ServerList>> lists_;
};

}  // namespace vex::client
