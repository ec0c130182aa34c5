/*
 * Runs g_mime_init once per process, whichever thread calls first.
 */
#include "platform/mail/gmime_init.h"

#include <gmime/gmime.h>

#include <mutex>

namespace vex::mail {

void InitGMime() {
  static std::once_flag once;
  std::call_once(once, [] { g_mime_init(); });
}

}  // namespace vex::mail
