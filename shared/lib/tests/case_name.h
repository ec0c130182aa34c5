// Table tests: rows carry a `name` that names the generated test and prints in place of the row's
// bytes.
#pragma once

#include <ostream>
#include <string>

// In the tests' own unnamed namespace, where argument-dependent lookup finds PrintTo for their rows.
namespace vex::lib {
namespace {

template <class Row>
  requires requires(const Row& row) { row.name; }
void PrintTo(const Row& row, std::ostream* out) {
  *out << row.name;
}

struct CaseName {
  template <class Info>
  std::string operator()(const Info& info) const {
    return info.param.name;
  }
};

}  // namespace
}  // namespace vex::lib
