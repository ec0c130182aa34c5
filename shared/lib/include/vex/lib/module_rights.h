// Tests of a user's module rights (the contract's access list) against modules or module sets.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "vexlib/types.h"

namespace vex::lib {

// Up to 16 modules in 16 bits, bit n for module ordinal n.
using ModuleSet = std::uint16_t;

ModuleSet ModuleSetOf(std::initializer_list<contract::TModuleCode> modules);

// The first index of the module in the list, -1 when absent.
std::int32_t IndexOfModule(const contract::TUserAccess& access, contract::TModuleCode module);
bool HasModule(const contract::TUserAccess& access, contract::TModuleCode module);

// Some entry of the list is in the set; a code above 15 never matches.
bool AccessIncludesAny(const contract::TUserAccess& access, ModuleSet modules);
inline bool HasAnyModule(const contract::TUserAccess& access, ModuleSet modules) {
  return AccessIncludesAny(access, modules);
}

}  // namespace vex::lib
