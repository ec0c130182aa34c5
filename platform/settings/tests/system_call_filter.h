// Test support: filters of a thread's system calls (seccomp), through which a test has the kernel
// end the process at one step of the code under test, as a crash there would, or fail that step
// as the file system may. A test the kernel gives no filter is skipped.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

namespace vex::testing {

// Ends the process at its first call of `number`; false when the kernel does not let it.
bool DieAtSystemCall(long number);

// Runs `work` on a new thread whose calls of `numbers` each wait for `answer`, called on this
// thread with the call's number: 0 lets the call run, an errno value is its failure. Answers why
// no filter could be made (`work` then did not run), or the empty text.
std::string AnsweringSystemCalls(std::initializer_list<long> numbers, const std::function<void()>& work,
                                 const std::function<int(long number)>& answer);

}  // namespace vex::testing
