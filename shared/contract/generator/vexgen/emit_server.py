"""server.h and server.cpp: the server base class and the invoker table."""

from . import cpp
from .cpp import header


def emit(model, source):
    return {"server.h": _header(model, source), "server.cpp": _source(model, source)}


def _signatures(model):
    """The distinct (result, parameter types) of the operations, in definition order."""
    seen = {}
    for op in model.operations:
        seen.setdefault((cpp.result_type(op.result), cpp.signature(op, with_names=False)), None)
    return list(seen)


def _serve_parameters(result, params):
    return f"OperationName<{result}({params})> operation" + (f", {params}" if params else "")


def _header(model, source):
    name = model.service
    methods = cpp.method_declarations(model.operations, with_names=False)
    serves = "".join(f"  virtual {result} Serve({_serve_parameters(result, params)});\n"
                     for result, params in _signatures(model))
    return (f"{header(source)}// Server side of {name}. A service area derives from {name}Base and overrides only its\n"
            f"// own operations; every other operation reaches Serve with its name, whose overload for the\n"
            f"// operation's signature raises \"unimplemented <operation>\" unless the service overrides it\n"
            f"// to answer operations by name (from a table).\n"
            f"// T{name}_Invoker finds Invoke_<operation> by the request's message name: it reads the in\n"
            f"// and in-out parameters in definition order, calls the service, and writes into the same\n"
            f"// message the answer \"<operation>Response\": \"Result\", then the out and in-out parameters\n"
            f"// in definition order. Everything it read or received is freed when it returns or raises.\n"
            f"#pragma once\n\n#include <string_view>\n\n"
            f'#include "platform/rpc/binary_message.h"\n#include "vexlib/service.h"\n\nnamespace vex::contract {{\n\n'
            f"// The name of an operation that reaches Serve, typed by the operation's signature so that\n"
            f"// every signature has an overload of its own.\ntemplate <class Signature>\nstruct OperationName {{\n  std::string_view name;\n}};\n\n"
            f"class {name}Base : public I{name} {{\n public:\n{methods}\n protected:\n{serves}}};\n\n"
            f"class T{name}_Invoker {{\n public:\n"
            f"  using Invoker = void (*)(I{name}& service, rpc::BinaryMessage& message);\n\n"
            f"  // Invoke_<operation>, or null when the contract has no such operation.\n"
            f"  static Invoker Find(std::string_view operation);\n"
            f"  // Runs the invoker for the message name of `message`, which holds a request already\n"
            f"  // read; raises \"Unknown method %s for interface %s\" for an operation the contract lacks.\n"
            f"  static void Invoke(I{name}& service, rpc::BinaryMessage& message);\n}};\n\n"
            f"}}  // namespace vex::contract\n")


def _invoker(model, op):
    lines = [f"void Invoke_{op.name}(I{model.service}& service, rpc::BinaryMessage& message) {{\n"]
    received = [p for p in op.params if p.flag in ("in", "inout")]
    if received:
        lines.append("  rpc::ValueReader& reader = message.Reader();\n")
    args = []
    for p in op.params:
        t = p.type
        if p.flag == "out":
            declared = f"std::unique_ptr<{cpp.value_type(t)}>" if t.is_object else cpp.value_type(t)
            lines.append(f"  {declared} {p.name}{cpp.default_init(t) if not t.is_object else ''};\n")
        elif p.flag == "inout" and t.is_object:
            lines.append(f"  std::shared_ptr<{cpp.value_type(t)}> {p.name} = {cpp.read_value('reader', p.name, t)};\n")
        else:
            constness = "const " if p.flag == "in" else ""
            lines.append(f"  {constness}auto {p.name} = {cpp.read_value('reader', p.name, t)};\n")
        args.append(f"{p.name}.get()" if p.flag == "in" and t.is_object else p.name)
    lines.append("  message.ExpectNoMoreValues();\n")
    lines.append(f"  const auto result = service.{op.name}({', '.join(args)});\n")
    lines.append(f'  rpc::ValueWriter& writer = message.Initialize(rpc::MessageKind::Response, kServiceName, '
                 f'"{op.name}Response");\n')
    lines.append("  " + cpp.write_value("writer", "Result", "result.get()" if op.result.is_object else "result",
                                        op.result) + "\n")
    for p in op.params:
        if p.flag in ("out", "inout"):
            expr = f"{p.name}.get()" if p.type.is_object else p.name
            lines.append("  " + cpp.write_value("writer", p.name, expr, p.type) + "\n")
    lines.append("}\n")
    return "".join(lines)


def _stub(name, op):
    result = cpp.result_type(op.result)
    args = "".join(f", {p.name}" for p in op.params)
    return (f"{result} {name}Base::{op.name}({cpp.signature(op)}) {{\n"
            f'  return Serve(OperationName<{result}({cpp.signature(op, with_names=False)})>{{"{op.name}"}}{args});\n}}\n\n')


def _source(model, source):
    name = model.service
    stubs = "".join(_stub(name, op) for op in model.operations)
    stubs += "".join(f"{result} {name}Base::Serve({_serve_parameters(result, params)}) {{\n"
                     f"  Unimplemented(operation.name);\n}}\n\n" for result, params in _signatures(model))
    invokers = "\n".join(_invoker(model, op) for op in model.operations)
    table = sorted(model.operations, key=lambda op: op.name.encode("utf-8"))
    entries = "".join(f'    {{"{op.name}", &Invoke_{op.name}}},\n' for op in table)
    return (f"{header(source)}#include \"vexlib/server.h\"\n\n#include <algorithm>\n#include <array>\n#include <string>\n\n"
            f'#include "platform/rpc/errors.h"\n\nnamespace vex::contract {{\nnamespace {{\n\n'
            f"[[noreturn]] void Unimplemented(std::string_view operation) {{\n"
            f'  throw rpc::Error("unimplemented " + std::string(operation));\n}}\n\n'
            f"{invokers}\nstruct Entry {{\n  std::string_view name;\n  T{name}_Invoker::Invoker invoker;\n}};\n\n"
            f"// Sorted by name for binary search.\nconstexpr std::array<Entry, {len(table)}> kInvokers{{{{\n"
            f"{entries}}}}};\n\n}}  // namespace\n\n{stubs}"
            f"T{name}_Invoker::Invoker T{name}_Invoker::Find(std::string_view operation) {{\n"
            f"  const auto it = std::lower_bound(kInvokers.begin(), kInvokers.end(), operation,\n"
            f"                                   [](const Entry& e, std::string_view n) {{ return e.name < n; }});\n"
            f"  return it != kInvokers.end() && it->name == operation ? it->invoker : nullptr;\n}}\n\n"
            f"void T{name}_Invoker::Invoke(I{name}& service, rpc::BinaryMessage& message) {{\n"
            f"  const Invoker invoker = Find(message.MessageName());\n"
            f"  if (invoker == nullptr)\n"
            f'    throw rpc::Error("Unknown method " + message.MessageName() + " for interface " + std::string(kServiceName));\n'
            f"  invoker(service, message);\n}}\n\n}}  // namespace vex::contract\n")
