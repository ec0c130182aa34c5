/*
 * Clones an object by creating a fresh one of its own class and copying it in, and checks that a
 * source can be assigned to a target class.
 */
#include "platform/rpc/complex_type.h"

#include <string>

#include "platform/rpc/errors.h"

namespace vex::rpc {

std::unique_ptr<ComplexType> ComplexType::Clone() const {
  // create comes from the dynamic Type(), so a derived object clones as its own class before
  // Assign copies the content.
  std::unique_ptr<ComplexType> copy = Type().create();
  copy->Assign(*this);
  return copy;
}

void RequireAssignable(const ComplexType& source, const TypeInfo& target, const ComplexType& dest) {
  if (source.Type().DerivesFrom(target)) return;
  throw ConversionError("Cannot assign a " + std::string(source.Type().name) + " to a " +
                        std::string(dest.Type().name));
}

}  // namespace vex::rpc
