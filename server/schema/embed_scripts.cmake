# Writes OUTPUT, a C++ source that holds each of the SQL files in INPUTS (a list) as a byte
# array, so that the library carries its scripts. Run by the build as a CMake script:
#   cmake -DOUTPUT=<file.cpp> -DINPUTS=<a.sql;b.sql> -P embed_scripts.cmake
set(arrays "")
set(entries "")
set(index 0)
foreach(input IN LISTS INPUTS)
  get_filename_component(name ${input} NAME)
  file(READ ${input} bytes HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
  string(APPEND arrays "const unsigned char kScript${index}[] = {${bytes}0x00};\n")
  string(APPEND entries
    "    {\"${name}\", {reinterpret_cast<const char*>(kScript${index}), sizeof kScript${index} - 1}},\n")
  math(EXPR index "${index} + 1")
endforeach()

file(WRITE ${OUTPUT}.tmp
"// generated from server/schema/sql by embed_scripts.cmake, do not edit
#include \"server/schema/embedded_scripts.h\"

namespace vex::schema {
namespace {
${arrays}}  // namespace

std::span<const EmbeddedScript> EmbeddedScripts() {
  static const EmbeddedScript scripts[] = {
${entries}  };
  return scripts;
}

}  // namespace vex::schema
")
# Only a changed text touches the output, so that an unchanged script rebuilds nothing.
configure_file(${OUTPUT}.tmp ${OUTPUT} COPYONLY)
file(REMOVE ${OUTPUT}.tmp)
