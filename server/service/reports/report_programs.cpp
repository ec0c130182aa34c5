/*
 * Admits, counts and stops the report programs of this server process. Enter hands out a Place
 * under the one mutex: it refuses at once or waits up to kQueueWait, and it counts each report in
 * running_ and in users_ by user. The report code then calls Watch with the started program's
 * group and calls Unwatch before reaping it. The Place's destructor gives the slot back and wakes
 * the waiters. Stop sets stopping_ under the same lock, so Enter, Watch and Stop never race over
 * whether a program may still start.
 */
#include "server/service/reports/report_programs.h"

#include <signal.h>

#include <filesystem>

namespace vex::service {

ReportPrograms& ReportPrograms::OfProcess() {
  // A function-local static: it is built once, on the first call, and that start is thread-safe in
  // C++11 and later.
  static ReportPrograms programs;
  return programs;
}

ReportPrograms::Place::Place(ReportPrograms& owner, std::int32_t user_id, std::string output_path)
    : owner_(owner), user_id_(user_id), output_path_(std::move(output_path)) {}

ReportPrograms::Place::~Place() {
  {
    const std::lock_guard lock(owner_.mutex_);
    // The running count and the user's count drop together, so the next Enter's checks see this
    // place as free.
    --owner_.running_;
    owner_.Leave(user_id_);
    // Once it is out of places_, a later Stop can no longer reach this Place after it is
    // destroyed.
    owner_.places_.erase(this);
  }
  owner_.freed_.notify_all();  // the waiters' limits may differ, each checks its own
}

bool ReportPrograms::Place::Watch(pid_t group) {
  const std::lock_guard lock(owner_.mutex_);
  // Sets stopped_ and returns false, so the caller kills the program it just started and Stopped()
  // then reports the stop.
  if (owner_.stopping_) return !(stopped_ = true);
  group_ = group;
  return true;
}

void ReportPrograms::Place::Unwatch() {
  const std::lock_guard lock(owner_.mutex_);
  group_ = 0;
}

bool ReportPrograms::Place::Stopped() const {
  const std::lock_guard lock(owner_.mutex_);
  return stopped_;
}

std::unique_ptr<ReportPrograms::Place> ReportPrograms::Enter(std::int32_t user_id, const ReportLimits& limits,
                                                             std::string output_path) {
  std::unique_lock lock(mutex_);
  // A stop that came first refuses the report before it counts anywhere.
  if (stopping_) throw ReportProgramError(std::string(kReportsStoppingText));
  // Waiting reports count in users_ too, so a user with 2 as the per-user limit and one running
  // and one waiting is refused a third at once.
  if (const auto user = users_.find(user_id); user != users_.end() && user->second >= limits.programs_per_user)
    throw ReportProgramError("You are making as many reports at once as you may (" +
                             std::to_string(limits.programs_per_user) +
                             ", setting \"Report Programs Per User\"); try again when one is done");
  const std::string busy = "The server is making as many reports at once as it may (" +
                           std::to_string(limits.programs) + ", setting \"Report Programs\"); try again in a moment";
  if (running_ >= limits.programs) {
    // No more reports wait than may run: with programs at 4, four running and four waiting, a
    // fifth is refused without waiting.
    if (waiting_ >= limits.programs) throw ReportProgramError(busy);
    ++waiting_;
    ++users_[user_id];
    const bool placed = freed_.wait_for(lock, kQueueWait, [&] { return stopping_ || running_ < limits.programs; });
    --waiting_;
    // Drops the waiting count; a report that gets a place is counted again just below as a running
    // one.
    Leave(user_id);
    if (stopping_) throw ReportProgramError(std::string(kReportsStoppingText));
    if (!placed) throw ReportProgramError(busy);
  }
  ++users_[user_id];
  ++running_;
  std::unique_ptr<Place> place(new Place(*this, user_id, std::move(output_path)));
  places_.insert(place.get());
  return place;
}

void ReportPrograms::Leave(std::int32_t user_id) {
  // Expects the user to have an entry; an entry that reaches zero is erased, so users_ holds only
  // users with reports.
  if (const auto user = users_.find(user_id); --user->second == 0) users_.erase(user);
}

std::size_t ReportPrograms::Stop() {
  std::size_t killed = 0;
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    for (Place* place : places_) {
      // Only a place whose program is watched is killed; a group of 0 means not yet started or
      // already being reaped.
      if (place->group_ > 0) {
        ::kill(-place->group_, SIGKILL);
        place->stopped_ = true;
        ++killed;
      }
      std::error_code ignored;
      // The output file goes even when no program is running for the place; an empty path means
      // there is none.
      if (!place->output_path_.empty()) std::filesystem::remove(place->output_path_, ignored);
    }
  }
  freed_.notify_all();
  return killed;
}

}  // namespace vex::service
