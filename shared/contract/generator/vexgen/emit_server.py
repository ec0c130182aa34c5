"""server.h and server.cpp: the server base class and the invoker table."""

from . import cpp
from .cpp import header


def emit(model, source, session_parameter=None):
    """`session_parameter` names the parameter that carries the caller's session token: an
    operation whose first parameter it is takes a session."""
    return {"server.h": _header(model, source, session_parameter),
            "server.cpp": _source(model, source, session_parameter)}


def _takes_session(op, session_parameter):
    return bool(op.params) and op.params[0].name == session_parameter and op.params[0].flag == "in" \
        and op.params[0].type.kind == "String"


def _signatures(model):
    """The distinct (result, parameter types) of the operations, in definition order."""
    seen = {}
    for op in model.operations:
        seen.setdefault((cpp.result_type(op.result), cpp.signature(op, with_names=False)), None)
    return list(seen)


def _serve_parameters(result, params):
    return f"OperationName<{result}({params})> operation" + (f", {params}" if params else "")


def _header(model, source, session_parameter):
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
            f"// An operation that takes a session has its token checked as soon as it is read: a token that\n"
            f"// does not check leaves every later value unread (each absent, as AbsentValues reads it), and\n"
            f"// the service answers its own failed check.\n"
            f"#pragma once\n\n#include <functional>\n#include <string_view>\n\n"
            f'#include "platform/rpc/binary_message.h"\n#include "vexlib/service.h"\n\nnamespace vex::contract {{\n\n'
            f"// The name of an operation that reaches Serve, typed by the operation's signature so that\n"
            f"// every signature has an overload of its own.\ntemplate <class Signature>\nstruct OperationName {{\n  std::string_view name;\n}};\n\n"
            f"class {name}Base : public I{name} {{\n public:\n{methods}\n protected:\n{serves}}};\n\n"
            f"// The parameter that carries the caller's session token, first in the operations that take one.\n"
            f"inline constexpr std::string_view kSessionParameter = \"{session_parameter or ''}\";\n\n"
            f"// Whether a session token checks; an empty check admits every token.\n"
            f"using SessionCheck = std::function<bool(std::string_view token)>;\n\n"
            f"class T{name}_Invoker {{\n public:\n"
            f"  using Invoker = void (*)(I{name}& service, rpc::BinaryMessage& message, const SessionCheck& admits);\n\n"
            f"  // Invoke_<operation>, or null when the contract has no such operation.\n"
            f"  static Invoker Find(std::string_view operation);\n"
            f"  // True when the operation's first parameter is kSessionParameter.\n"
            f"  static bool TakesSession(std::string_view operation);\n"
            f"  // Runs the invoker for the message name of `message`, which holds a request already\n"
            f"  // read; raises \"Unknown method %s for interface %s\" for an operation the contract lacks.\n"
            f"  static void Invoke(I{name}& service, rpc::BinaryMessage& message, const SessionCheck& admits = {{}});\n}};\n\n"
            f"}}  // namespace vex::contract\n")


def _invoker(model, op, session_parameter):
    session = _takes_session(op, session_parameter)
    lines = [f"void Invoke_{op.name}(I{model.service}& service, rpc::BinaryMessage& message, "
             f"const SessionCheck&{' admits' if session else ''}) {{\n"]
    received = [p for p in op.params if p.flag in ("in", "inout")]
    args = []
    if session:
        token = op.params[0].name
        lines.append("  rpc::ValueReader& values = message.Reader();\n")
        lines.append(f"  const auto {token} = {cpp.read_value('values', token, op.params[0].type)};\n")
        lines.append(f"  const bool admitted = !admits || admits({token});\n")
        if len(received) > 1:
            lines.append("  rpc::ValueReader& reader = admitted ? values : rpc::AbsentValues();\n")
        args.append(token)
    elif received:
        lines.append("  rpc::ValueReader& reader = message.Reader();\n")
    for p in op.params[len(args):]:
        t = p.type
        if p.flag == "out":
            declared = f"std::unique_ptr<{cpp.value_type(t)}>" if t.is_object else cpp.value_type(t)
            lines.append(f"  {declared} {p.name}{cpp.default_init(t) if not t.is_object else ''};\n")
        elif p.flag == "inout" and t.is_object:
            lines.append(f"  std::shared_ptr<{cpp.value_type(t)}> {p.name} = {cpp.read_value('reader', p.name, t)};\n")
        else:
            constness = "const " if p.flag == "in" and not t.is_object else ""
            lines.append(f"  {constness}auto {p.name} = {cpp.read_value('reader', p.name, t)};\n")
        args.append(f"{p.name}.get()" if p.flag == "in" and t.is_object else p.name)
    lines.append(f"  {'if (admitted) ' if session else ''}message.ExpectNoMoreValues();\n")
    lines.append(f"  const auto result = service.{op.name}({', '.join(args)});\n")
    released = [p.name for p in op.params if p.flag == "in" and p.type.is_object]
    if released:
        lines.append("  // The request's objects go before the answer is written: a large call holds one at a time.\n")
        lines.extend(f"  {name}.reset();\n" for name in released)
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


def _source(model, source, session_parameter):
    name = model.service
    stubs = "".join(_stub(name, op) for op in model.operations)
    stubs += "".join(f"{result} {name}Base::Serve({_serve_parameters(result, params)}) {{\n"
                     f"  Unimplemented(operation.name);\n}}\n\n" for result, params in _signatures(model))
    invokers = "\n".join(_invoker(model, op, session_parameter) for op in model.operations)
    table = sorted(model.operations, key=lambda op: op.name.encode("utf-8"))
    entries = "".join(f'    {{"{op.name}", &Invoke_{op.name}, {str(_takes_session(op, session_parameter)).lower()}}},\n'
                      for op in table)
    return (f"{header(source)}#include \"vexlib/server.h\"\n\n#include <algorithm>\n#include <array>\n#include <string>\n\n"
            f'#include "platform/rpc/errors.h"\n\nnamespace vex::contract {{\nnamespace {{\n\n'
            f"[[noreturn]] void Unimplemented(std::string_view operation) {{\n"
            f'  throw rpc::Error("unimplemented " + std::string(operation));\n}}\n\n'
            f"{invokers}\nstruct Entry {{\n  std::string_view name;\n  T{name}_Invoker::Invoker invoker;\n"
            f"  bool takes_session;\n}};\n\n"
            f"// Sorted by name for binary search.\nconstexpr std::array<Entry, {len(table)}> kInvokers{{{{\n"
            f"{entries}}}}};\n\n"
            f"const Entry* FindEntry(std::string_view operation) {{\n"
            f"  const auto it = std::lower_bound(kInvokers.begin(), kInvokers.end(), operation,\n"
            f"                                   [](const Entry& e, std::string_view n) {{ return e.name < n; }});\n"
            f"  return it != kInvokers.end() && it->name == operation ? &*it : nullptr;\n}}\n\n"
            f"}}  // namespace\n\n{stubs}"
            f"T{name}_Invoker::Invoker T{name}_Invoker::Find(std::string_view operation) {{\n"
            f"  const Entry* entry = FindEntry(operation);\n"
            f"  return entry != nullptr ? entry->invoker : nullptr;\n}}\n\n"
            f"bool T{name}_Invoker::TakesSession(std::string_view operation) {{\n"
            f"  const Entry* entry = FindEntry(operation);\n"
            f"  return entry != nullptr && entry->takes_session;\n}}\n\n"
            f"void T{name}_Invoker::Invoke(I{name}& service, rpc::BinaryMessage& message, const SessionCheck& admits) {{\n"
            f"  const Invoker invoker = Find(message.MessageName());\n"
            f"  if (invoker == nullptr)\n"
            f'    throw rpc::Error("Unknown method " + message.MessageName() + " for interface " + std::string(kServiceName));\n'
            f"  invoker(service, message, admits);\n}}\n\n}}  // namespace vex::contract\n")
