// The process's local time zone, set as TZ sets it for as long as the object lives, then put back:
// a test's own zone, whatever the machine's.
#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <ctime>

namespace vex::client::testing {

class LocalZone {
 public:
  explicit LocalZone(const char* zone) : before_(qgetenv("TZ")) {
    qputenv("TZ", zone);
    tzset();
  }
  ~LocalZone() {
    before_.isNull() ? qunsetenv("TZ") : qputenv("TZ", before_);
    tzset();
  }
  LocalZone(const LocalZone&) = delete;
  LocalZone& operator=(const LocalZone&) = delete;

 private:
  QByteArray before_;
};

}  // namespace vex::client::testing
