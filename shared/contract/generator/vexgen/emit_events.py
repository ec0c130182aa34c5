"""events.h and events.cpp: per event sink its handler interface, its writer (server side)
and its invoker (client side)."""

from . import cpp
from .cpp import header


def emit(model, source):
    return {"events.h": _header(model, source), "events.cpp": _source(model, source)}


def _handler_params(op):
    return ", ".join(f"{cpp.in_param(p.type)} {p.name}" for p in op.params)


def _header(model, source):
    out = [header(source),
           "// Event sinks. A client's handler object implements the sink interface; the sink's\n"
           "// invoker reads an event message and calls it (objects read are freed after the call,\n"
           "// so a handler copies what it keeps). On the server the sink's writer builds the event\n"
           "// message and stores it in the event repository, which queues it for every registered\n"
           "// session but the sender's (the writer's settings as made).\n"
           "#pragma once\n\n#include <cstdint>\n#include <string_view>\n\n"
           '#include "platform/rpc/event_invoker.h"\n#include "platform/rpc/event_writer.h"\n'
           '#include "vexlib/types.h"\n\nnamespace vex::contract {\n']
    for sink in model.sinks:
        n = sink.name
        doc = f"// {sink.doc}\n" if sink.doc else ""
        handlers = "".join(f"  virtual void {op.name}({_handler_params(op)}) = 0;\n" for op in sink.operations)
        writes = "".join(f"  void {op.name}(const rpc::ClientId& sender"
                         + "".join(f", {cpp.in_param(p.type)} {p.name}" for p in op.params) + ");\n"
                         for op in sink.operations)
        invokes = "".join(f"  static void Invoke_{op.name}(rpc::BinaryMessage& message, rpc::EventSink& target);\n"
                          for op in sink.operations)
        out.append(f"\n{doc}class I{n} : public virtual rpc::EventSink {{\n public:\n{handlers}}};\n\n"
                   f"class T{n}_Writer final : public rpc::EventWriterBase {{\n public:\n"
                   f'  static constexpr std::string_view kSinkName = "{n}";\n'
                   f'  static constexpr std::string_view kSinkGuid = "{sink.interface_uid}";\n'
                   f"  using EventWriterBase::EventWriterBase;\n{writes}}};\n\n"
                   f"class T{n}_Invoker final : public rpc::EventInvokerBase {{\n public:\n"
                   f"  bool Invoke(rpc::BinaryMessage& message, rpc::EventSink& target) override;\n{invokes}}};\n")
    out.append("\n}  // namespace vex::contract\n")
    return "".join(out)


def _source(model, source):
    out = [header(source), '#include "vexlib/events.h"\n\n#include "platform/rpc/errors.h"\n\n'
           "namespace vex::contract {\n"]
    for sink in model.sinks:
        n = sink.name
        for op in sink.operations:
            params = "".join(f", {cpp.in_param(p.type)} {p.name}" for p in op.params)
            writes = "".join("  " + cpp.write_value("writer", p.name, p.name, p.type) + "\n" for p in op.params)
            out.append(f"\nvoid T{n}_Writer::{op.name}(const rpc::ClientId& sender{params}) {{\n"
                       f'  rpc::ValueWriter& writer = BeginEvent(kSinkName, "{op.name}");\n{writes}'
                       f"  Store(sender);\n}}\n")
            reads = "".join(f"  const auto {p.name} = {cpp.read_value('reader', p.name, p.type)};\n" for p in op.params)
            args = ", ".join(f"{p.name}.get()" if p.type.is_object else p.name for p in op.params)
            reader = "  rpc::ValueReader& reader = message.Reader();\n" if op.params else ""
            out.append(f"\nvoid T{n}_Invoker::Invoke_{op.name}(rpc::BinaryMessage& message, rpc::EventSink& target) {{\n"
                       f"{reader}{reads}"
                       f"  auto* sink = dynamic_cast<I{n}*>(&target);\n"
                       f'  if (sink == nullptr) throw rpc::Error("The event target does not implement I{n}");\n'
                       f"  sink->{op.name}({args});\n}}\n")
        branches = "".join(f'  if (message.MessageName() == "{op.name}") {{\n'
                           f"    Invoke_{op.name}(message, target);\n    return true;\n  }}\n"
                           for op in sink.operations)
        out.append(f"\nbool T{n}_Invoker::Invoke(rpc::BinaryMessage& message, rpc::EventSink& target) {{\n"
                   f"{branches}  return false;\n}}\n")
    out.append("\n}  // namespace vex::contract\n")
    return "".join(out)
