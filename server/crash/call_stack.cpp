/*
 * Returns the calling thread's call stack as text, with one indented frame per line.
 */
#include "server/crash/call_stack.h"

#include <execinfo.h>

#include <cstdlib>
#include <memory>

namespace vex {

std::string CurrentCallStack() {
  void* frames[64];
  const int count = ::backtrace(frames, 64);
  std::unique_ptr<char*, decltype(&std::free)> symbols(::backtrace_symbols(frames, count),
                                                      &std::free);
  std::string text;
  // The loop starts at 1 to skip frame 0, which is this function itself. If symbols is null, each
  // frame prints as "?".
  for (int i = 1; i < count; ++i) {
    text += "  ";
    text += symbols ? symbols.get()[i] : "?";
    text += "\r\n";
  }
  return text;
}

}  // namespace vex
