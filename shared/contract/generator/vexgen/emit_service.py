"""service.h (the IVexService interface), proxy.h and proxy.cpp (the client proxy)."""

from . import cpp
from .cpp import header

_CONVENTION = """\
// Parameter forms, chosen so ownership is plain:
//   in      scalars by value (String as const std::string&); objects (structs, arrays,
//           Binary) as const T*, null for absent; the callee only reads them.
//   out     T& for scalars; std::unique_ptr<T>& for objects, which the callee fills (null
//           for absent). The proxy empties out objects before it sends anything.
//   in-out  T& for scalars; std::shared_ptr<T>& for objects: the callee may replace the
//           pointer with a new object, but never changes the object that was passed in, so
//           a caller that keeps its own shared_ptr keeps its object valid and unchanged.
//           When the answer carries no object the variable keeps the one that was sent.
//   result  scalars by value; objects as std::unique_ptr<T>, null when absent.
"""


def emit(model, source):
    return {"service.h": _service_header(model, source),
            "proxy.h": _proxy_header(model, source),
            "proxy.cpp": _proxy_source(model, source)}


def _service_header(model, source):
    methods = cpp.method_declarations(model.operations, before="virtual ", after=" = 0")
    return (f"{header(source)}// The service interface {model.service}: one operation per contract operation, in\n"
            f"// definition order. Implemented by the client proxy and by the server's service object.\n//\n"
            f"{_CONVENTION}#pragma once\n\n#include <cstdint>\n#include <memory>\n#include <string>\n"
            f"#include <string_view>\n\n#include \"vexlib/types.h\"\n\nnamespace vex::contract {{\n\n"
            f'inline constexpr std::string_view kLibraryName = "{model.library}";\n'
            f'inline constexpr std::string_view kLibraryGuid = "{model.library_uid}";\n'
            f'inline constexpr std::string_view kServiceName = "{model.service}";\n'
            f'inline constexpr std::string_view kServiceGuid = "{model.service_uid}";\n'
            f'inline constexpr std::string_view kInterfaceGuid = "{model.interface_uid}";\n\n'
            f"class I{model.service} {{\n public:\n  virtual ~I{model.service}() = default;\n\n{methods}}};\n\n"
            f"}}  // namespace vex::contract\n")


def _proxy_header(model, source):
    name = model.service
    methods = cpp.method_declarations(model.operations)
    return (f"{header(source)}// The client proxy of {name}. Every operation writes its in and in-out parameters in\n"
            f"// definition order, sends the request over the channel and reads \"Result\" and the out and\n"
            f"// in-out parameters back. Values reach the caller only when the whole answer was read;\n"
            f"// a transport failure or a server exception is raised and leaves them as they were\n"
            f"// (object results and out objects absent). The proxy neither owns nor keeps alive the\n"
            f"// message and the channel.\n#pragma once\n\n#include <memory>\n\n"
            f'#include "platform/rpc/proxy_base.h"\n#include "vexlib/service.h"\n\nnamespace vex::contract {{\n\n'
            f"class T{name}_Proxy final : public rpc::ProxyBase, public I{name} {{\n public:\n"
            f"  T{name}_Proxy(rpc::BinaryMessage& message, rpc::Channel& channel);\n\n{methods}}};\n\n"
            f"class Co{name} {{\n public:\n"
            f"  // A proxy on `message` and `channel`, which must outlive it.\n"
            f"  static std::unique_ptr<I{name}> Create(rpc::BinaryMessage& message, rpc::Channel& channel);\n}};\n\n"
            f"}}  // namespace vex::contract\n")


def _proxy_method(model, op):
    lines = [f"{cpp.result_type(op.result)} T{model.service}_Proxy::{op.name}({cpp.signature(op)}) {{\n"]
    lines += [f"  {p.name}.reset();\n" for p in op.params if p.flag == "out" and p.type.is_object]
    sent = [p for p in op.params if p.flag in ("in", "inout")]
    if sent:
        lines.append(f'  rpc::ValueWriter& call_writer = BeginCall("{op.name}");\n')
        for p in sent:
            expr = f"{p.name}.get()" if p.flag == "inout" and p.type.is_object else p.name
            lines.append("  " + cpp.write_value("call_writer", p.name, expr, p.type) + "\n")
    else:
        lines.append(f'  BeginCall("{op.name}");\n')
    lines.append("  rpc::ValueReader& call_reader = Exchange();\n")
    lines.append(f'  auto call_result = {cpp.read_value("call_reader", "Result", op.result)};\n')
    received = [p for p in op.params if p.flag in ("out", "inout")]
    for p in received:
        lines.append(f'  auto {p.name}_read = {cpp.read_value("call_reader", p.name, p.type)};\n')
    for p in received:
        if p.flag == "inout" and p.type.is_object:
            lines.append(f"  if ({p.name}_read) {p.name} = std::move({p.name}_read);\n")
        else:
            lines.append(f"  {p.name} = std::move({p.name}_read);\n")
    lines.append("  return call_result;\n}\n")
    return "".join(lines)


def _proxy_source(model, source):
    name = model.service
    methods = "\n".join(_proxy_method(model, op) for op in model.operations)
    return (f'{header(source)}#include "vexlib/proxy.h"\n\nnamespace vex::contract {{\n\n'
            f"T{name}_Proxy::T{name}_Proxy(rpc::BinaryMessage& message, rpc::Channel& channel)\n"
            f'    : ProxyBase(message, channel, std::string(kServiceName)) {{}}\n\n'
            f"std::unique_ptr<I{name}> Co{name}::Create(rpc::BinaryMessage& message, rpc::Channel& channel) {{\n"
            f"  return std::make_unique<T{name}_Proxy>(message, channel);\n}}\n\n"
            f"{methods}\n}}  // namespace vex::contract\n")
