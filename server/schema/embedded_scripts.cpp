/*
 * Looks a script up by file name, scanning the generated list in order; the first match wins, else
 * std::out_of_range.
 */
#include "server/schema/embedded_scripts.h"

#include <stdexcept>
#include <string>

namespace vex::schema {

std::string_view EmbeddedScriptText(std::string_view name) {
  for (const EmbeddedScript& script : EmbeddedScripts()) {
    if (script.name == name) return script.text;
  }
  throw std::out_of_range("no embedded SQL script " + std::string(name));
}

}  // namespace vex::schema
