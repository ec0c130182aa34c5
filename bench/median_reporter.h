// A console reporter that keeps, for each run name, one counter's value over the repetitions, so
// that a benchmark can print the medians of its figures side by side once every run is done.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vex::bench {

class MedianReporter : public benchmark::ConsoleReporter {
 public:
  explicit MedianReporter(std::string counter) : counter_(std::move(counter)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.run_type != Run::RT_Aggregate && run.counters.count(counter_))
        samples_[run.run_name.function_name].push_back(run.counters.at(counter_).value);
  }

 protected:
  // The counter's median over the repetitions of the run named `name`; nullopt when none ran.
  std::optional<double> Median(const std::string& name) const {
    const auto found = samples_.find(name);
    if (found == samples_.end() || found->second.empty()) return std::nullopt;
    std::vector<double> values = found->second;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
  }

 private:
  const std::string counter_;
  std::map<std::string, std::vector<double>> samples_;
};

}  // namespace vex::bench
