// GMime's global set-up, which must run once per process and never on two threads at a time,
// whichever thread first reads or builds a mail.
#pragma once

namespace vex::mail {

void InitGMime();

}  // namespace vex::mail
