"""registry.h and registry.cpp: every contract class registered with the platform."""

from .cpp import header


def emit(model, source):
    return {"registry.h": _header(model, source), "registry.cpp": _source(model, source)}


def _header(model, source):
    return (f"{header(source)}// The contract's classes as the platform knows them: the {len(model.structs)} struct and "
            f"{len(model.arrays)} array\n// classes by name in definition order (so a reader can create the class that "
            f"travels in a\n// message or snapshot), the proxy by interface GUID, and for each event sink its writer by\n"
            f"// GUID and its invoker by sink name. Built once, on first use, before any message is read.\n"
            f'#pragma once\n\n#include "platform/rpc/class_registry.h"\n\nnamespace vex::contract {{\n\n'
            f"const rpc::ClassRegistry& Registry();\n\n}}  // namespace vex::contract\n")


def _source(model, source):
    name = model.service
    types = "".join(f"  registry.RegisterType({s.name}::kType);\n" for s in model.structs)
    types += "".join(f"  registry.RegisterType({a.name}::kType);\n" for a in model.arrays)
    sinks = "".join(
        f"  registry.RegisterEventWriter(std::string(T{s.name}_Writer::kSinkGuid),\n"
        f"                               [](rpc::EventRepository& repository, const rpc::BinaryMessage& message)\n"
        f"                                   -> std::unique_ptr<rpc::EventWriterBase> {{\n"
        f"                                 return std::make_unique<T{s.name}_Writer>(repository, message);\n"
        f"                               }});\n"
        f"  registry.RegisterEventInvoker(std::string(T{s.name}_Writer::kSinkName),\n"
        f"                                []() -> std::unique_ptr<rpc::EventInvokerBase> {{\n"
        f"                                  return std::make_unique<T{s.name}_Invoker>();\n"
        f"                                }});\n" for s in model.sinks)
    return (f'{header(source)}#include "vexlib/registry.h"\n\n#include <memory>\n#include <string>\n\n'
            f'#include "vexlib/events.h"\n#include "vexlib/proxy.h"\n\nnamespace vex::contract {{\nnamespace {{\n\n'
            f"rpc::ClassRegistry Build() {{\n  rpc::ClassRegistry registry;\n{types}"
            f"  registry.RegisterProxy(std::string(kInterfaceGuid),\n"
            f"                         [](rpc::BinaryMessage& message, rpc::Channel& channel)\n"
            f"                             -> std::unique_ptr<rpc::ProxyBase> {{\n"
            f"                           return std::make_unique<T{name}_Proxy>(message, channel);\n"
            f"                         }});\n{sinks}  return registry;\n}}\n\n}}  // namespace\n\n"
            f"const rpc::ClassRegistry& Registry() {{\n  static const rpc::ClassRegistry registry = Build();\n"
            f"  return registry;\n}}\n\n}}  // namespace vex::contract\n")
