"""definition.h and definition.cpp: the merged service-definition document, embedded."""

from .cpp import header


def emit(document, source):
    data = document.encode("utf-8")
    rows = []
    for i in range(0, len(data), 20):
        rows.append("  " + " ".join(f"0x{b:02X}," for b in data[i:i + 20]))
    h = (f"{header(source)}// The service-definition document (every definition file merged into one), which the\n"
         f"// server hands out for an empty request.\n#pragma once\n\n"
         f'#include "platform/rpc/bytes.h"\n\nnamespace vex::contract {{\n\n'
         f"rpc::ByteView ServiceDefinition();\n\n}}  // namespace vex::contract\n")
    c = (f'{header(source)}#include "vexlib/definition.h"\n\n#include <cstdint>\n\nnamespace vex::contract {{\n'
         f"namespace {{\n\nconstexpr std::uint8_t kDocument[{len(data)}] = {{\n" + "\n".join(rows) +
         f"\n}};\n\n}}  // namespace\n\nrpc::ByteView ServiceDefinition() {{ return kDocument; }}\n\n"
         f"}}  // namespace vex::contract\n")
    return {"definition.h": h, "definition.cpp": c}
