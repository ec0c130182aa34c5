/*
 * Tests a user's module access against single modules or bit sets of modules. A set holds one bit
 * per module ordinal below 16. Ordinals of 16 and above are left out when a set is built and never
 * match when one is tested, so such modules cannot be asked for through a set.
 */
#include "vex/lib/module_rights.h"

namespace vex::lib {
namespace {

constexpr unsigned kSetBits = 16;

unsigned Ordinal(contract::TModuleCode module) { return static_cast<unsigned>(module); }

}  // namespace

ModuleSet ModuleSetOf(std::initializer_list<contract::TModuleCode> modules) {
  ModuleSet set = 0;
  for (contract::TModuleCode module : modules) {
    if (Ordinal(module) < kSetBits) set = static_cast<ModuleSet>(set | (1u << Ordinal(module)));
  }
  return set;
}

// Scans the access list front to back, so the answer is the first matching position, or -1 when
// the module is absent.
std::int32_t IndexOfModule(const contract::TUserAccess& access, contract::TModuleCode module) {
  for (std::int32_t i = 0; i < access.Count(); ++i) {
    if (access.GetItem(i) == module) return i;
  }
  return -1;
}

bool HasModule(const contract::TUserAccess& access, contract::TModuleCode module) {
  return IndexOfModule(access, module) >= 0;
}

// One pass over the access list that stops at the first module whose bit is set in the set. An
// empty set or an empty list gives false.
bool AccessIncludesAny(const contract::TUserAccess& access, ModuleSet modules) {
  for (std::int32_t i = 0; i < access.Count(); ++i) {
    const unsigned ordinal = Ordinal(access.GetItem(i));
    if (ordinal < kSetBits && (modules & (1u << ordinal)) != 0) return true;
  }
  return false;
}

}  // namespace vex::lib
