"""enums.h: the contract's enumerations with their name tables."""

from .cpp import header, string_literal


def emit(model, source):
    out = [header(source),
           "// The contract's enumerations. A value is stored in one byte and travels as its ordinal;\n"
           "// a reserved ordinal has no name but keeps its place. EnumInfoOf gives the names by\n"
           "// ordinal (for SOAP) and the range a reader accepts.\n"
           "#pragma once\n\n#include <cstdint>\n#include <string_view>\n\n"
           '#include "platform/rpc/enum_info.h"\n\nnamespace vex::contract {\n']
    for e in model.enums:
        values = "".join(f"  {name} = {ordinal},\n" for ordinal, name in e.named())
        names = ", ".join(string_literal(n) for n in e.names)
        out.append(f"\n// group {e.group}, {e.size} ordinal places\n"
                   f"enum class {e.name} : std::uint8_t {{\n{values}}};\n\n"
                   f"inline const rpc::EnumInfo& EnumInfoOf({e.name}) {{\n"
                   f"  static constexpr std::string_view names[] = {{{names}}};\n"
                   f'  static constexpr rpc::EnumInfo info{{"{e.name}", names}};\n'
                   f"  return info;\n}}\n")
    out.append("\n}  // namespace vex::contract\n")
    return {"enums.h": "".join(out)}
