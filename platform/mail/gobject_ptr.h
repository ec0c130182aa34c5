// Ownership of GMime's reference-counted objects.
#pragma once

#include <glib-object.h>

#include <memory>

namespace vex::mail {

struct GObjectUnref {
  void operator()(void* object) const {
    if (object != nullptr) g_object_unref(object);
  }
};

template <class T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

}  // namespace vex::mail
