// The report programs this server process runs. So many run at once, in all and for one user
// ("Report Programs", "Report Programs Per User"); a report beyond that waits a few seconds for
// a place, but no more reports wait than may run, and the others are refused at once: reports so
// hold few of the host's call slots, and other callers never queue behind them. When the server
// stops, every program's process group is killed and its output file removed.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include "server/service/reports/report_limits.h"

namespace vex::service {

// A report program that did not run, stopped, failed or was not there: the message is for the
// caller.
class ReportProgramError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr std::string_view kReportsStoppingText = "The report was stopped: the server is stopping";

class ReportPrograms {
 public:
  // How long a report waits for a place before it is refused.
  static constexpr std::chrono::seconds kQueueWait{5};

  // The process's one.
  static ReportPrograms& OfProcess();

  // One report's place among the running ones, from its admission until the report ends.
  class Place {
   public:
    ~Place();  // leaves the place to the next report
    Place(const Place&) = delete;
    Place& operator=(const Place&) = delete;

    // The started program's process group, for a stop to kill; false when the server is
    // stopping already, and the caller kills it.
    bool Watch(pid_t group);
    // Before the program is reaped, so that a stop never signals a group whose id was given again.
    void Unwatch();
    // The server's stop killed the program.
    bool Stopped() const;

   private:
    friend class ReportPrograms;
    Place(ReportPrograms& owner, std::int32_t user_id, std::string output_path);

    ReportPrograms& owner_;
    const std::int32_t user_id_;
    const std::string output_path_;
    pid_t group_ = 0;
    bool stopped_ = false;
  };

  // A place for the user's report (with `output_path`, its output file, or none); raises
  // ReportProgramError with the message for the caller when there is none.
  std::unique_ptr<Place> Enter(std::int32_t user_id, const ReportLimits& limits, std::string output_path);

  // The server stops: no report starts any more, the running programs are killed and their
  // output files removed. Answers how many were running.
  std::size_t Stop();

 private:
  void Leave(std::int32_t user_id);  // under the lock

  std::mutex mutex_;
  std::condition_variable freed_;
  bool stopping_ = false;
  int running_ = 0;
  int waiting_ = 0;
  std::map<std::int32_t, int> users_;  // reports running or waiting, by user
  std::set<Place*> places_;
};

}  // namespace vex::service
