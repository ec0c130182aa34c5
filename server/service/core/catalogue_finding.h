// What the process last found of its catalogue's schema, and in which catalogue: once it found
// the catalogue current, later calls need no look at it.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "vex/settings/ini_document.h"

namespace vex::service {

struct CatalogueFinding {
  // kUpgrading: another call's upgrade of it waits on another session's lock; never recorded.
  enum class Standing { kCurrent, kUpgradeFailed, kNewer, kUpgrading };
  Standing standing;
  int catalogue_version;  // the last migration the catalogue records
  int server_version;     // the last migration this server knows
  // The line EventLog.txt was told of this standing (none for a current catalogue): any caller
  // may ask the status at will, and a look that finds the same line tells nothing.
  std::string told;
  // settings.ini as read when it refused the "0" of "Patch Databases" after this look: while the
  // file stays so, a status query takes it for "0".
  std::shared_ptr<const IniDocument> refused_hint;
};

class CatalogueFindings {
 public:
  // What was found in `catalogue` (its server and database); nullopt before a look at it.
  std::optional<CatalogueFinding> Of(const std::string& catalogue) const {
    std::lock_guard guard(lock_);
    return catalogue == catalogue_ ? finding_ : std::nullopt;
  }
  void Record(std::string catalogue, const CatalogueFinding& finding) {
    std::lock_guard guard(lock_);
    catalogue_ = std::move(catalogue);
    finding_ = finding;
  }

 private:
  mutable std::mutex lock_;
  std::string catalogue_;
  std::optional<CatalogueFinding> finding_;
};

}  // namespace vex::service
