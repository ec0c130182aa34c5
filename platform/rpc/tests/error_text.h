// The text of the exception of class E that `f` raises, or "no error".
#pragma once

#include <string>

namespace vex::rpc::testing {

template <class E, class F>
std::string ErrorTextOf(F&& f) {
  try {
    f();
  } catch (const E& e) {
    return e.what();
  }
  return "no error";
}

}  // namespace vex::rpc::testing
