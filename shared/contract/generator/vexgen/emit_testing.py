"""Test support: sample objects of every class (samples.*), an echo service (echo_service.*)
and a round-trip check of every operation through any IVexService (round_trip.*)."""

from . import cpp
from .cpp import header

_NS_OPEN = "namespace vex::contract::testing {\n"
_NS_CLOSE = "\n}  // namespace vex::contract::testing\n"


def emit(model, source):
    return {"testing/samples.h": _samples_header(model, source),
            "testing/samples.cpp": _samples_source(model, source),
            "testing/echo_service.h": _echo_header(model, source),
            "testing/echo_service.cpp": _echo_source(model, source),
            "testing/round_trip.h": _round_trip_header(model, source),
            "testing/round_trip.cpp": _round_trip_source(model, source)}


# Samples

def _samples_header(model, source):
    fills = "".join(f"void Fill({s.name}& value, int seed, int depth);\n" for s in model.structs)
    fills += "".join(f"void Fill({a.name}& value, int seed, int depth);\n" for a in model.arrays)
    return (f"{header(source)}// Sample values for tests. Fill sets every field from `seed`; sub-objects are filled down\n"
            f"// to `depth` levels; every object array holds an element of its element class, an absent\n"
            f"// element, and an element of each class derived from the element class.\n"
            f"#pragma once\n\n#include <cstdint>\n#include <memory>\n#include <string>\n#include <string_view>\n"
            f"#include <vector>\n\n#include \"platform/rpc/bytes.h\"\n#include \"vexlib/types.h\"\n\n{_NS_OPEN}\n"
            f"std::string SampleText(std::string_view name, int seed);\nstd::int32_t SampleInteger(int seed, int index);\n"
            f"std::int64_t SampleInt64(int seed, int index);\nbool SampleBoolean(int seed, int index);\n"
            f"double SampleDateTime(int seed, int index);\nstd::unique_ptr<rpc::Binary> SampleBinary(int seed, int index);\n\n"
            f"// The named values in turn.\ntemplate <class E>\nE SampleEnum(int seed, int index) {{\n"
            f"  std::vector<std::uint8_t> named;\n  const rpc::EnumInfo& info = EnumInfoOf(E{{}});\n"
            f"  for (std::uint32_t i = 0; i < info.Size(); ++i)\n    if (!info.names[i].empty()) named.push_back(static_cast<std::uint8_t>(i));\n"
            f"  return static_cast<E>(named[static_cast<std::size_t>(seed + index) % named.size()]);\n}}\n\n"
            f"// The named value after `value`, the first after the last.\ntemplate <class E>\nE NextNamed(E value) {{\n"
            f"  const rpc::EnumInfo& info = EnumInfoOf(value);\n"
            f"  for (std::uint32_t i = static_cast<std::uint32_t>(value) + 1; i < info.Size() + info.Size(); ++i)\n"
            f"    if (!info.names[i % info.Size()].empty()) return static_cast<E>(i % info.Size());\n"
            f"  return value;\n}}\n\n"
            f"{fills}\ntemplate <class T>\nstd::unique_ptr<T> MakeSampleOf(int seed, int depth = 3) {{\n"
            f"  auto value = std::make_unique<T>();\n  Fill(*value, seed, depth);\n  return value;\n}}\n\n"
            f"// A filled object of the contract class `type`.\n"
            f"std::unique_ptr<rpc::ComplexType> MakeSample(const rpc::TypeInfo& type, int seed, int depth = 3);\n\n"
            f"// The bytes a value travels as; equal bytes mean equal content and classes.\n"
            f"rpc::Bytes Encode(const rpc::StructBase* value);\nrpc::Bytes Encode(const rpc::ArrayBase* value);\n"
            f"rpc::Bytes Encode(const rpc::Binary* value);\n{_NS_CLOSE}")


def _sample_value(t, name, index, seed="seed"):
    """A scalar or Binary sample; `seed` and `index` are C++ expressions."""
    if t.kind == "String":
        return f'SampleText("{name}", {seed})'
    if t.kind == "enum":
        return f"SampleEnum<{t.name}>({seed}, {index})"
    return f"Sample{t.kind}({seed}, {index})"


def _fill_struct(s):
    lines = [f"void Fill({s.name}& value, int seed, int depth) {{\n"]
    if not s.all_fields:
        lines[0] = f"void Fill({s.name}&, int, int) {{\n"
    nested = any(f.type.kind in ("struct", "array") for f in s.all_fields)
    if not nested and s.all_fields:
        lines[0] = f"void Fill({s.name}& value, int seed, int) {{\n"
    for i, f in enumerate(s.all_fields):
        t = f.type
        if t.kind in ("struct", "array"):
            value = f"MakeSampleOf<{t.name}>(seed + {i}, depth - 1)"
            store = f"value.{f.name}.Reset({value})" if f.auto_create else f"value.{f.name} = {value}"
            lines.append(f"  if (depth > 0) {store};\n")
        elif t.kind == "Binary" and f.auto_create:
            lines.append(f"  value.{f.name}.Reset({_sample_value(t, f.name, i)});\n")
        else:
            lines.append(f"  value.{f.name} = {_sample_value(t, f.name, i)};\n")
    lines.append("}\n")
    return "".join(lines)


def _fill_array(a):
    e = a.element
    if e.kind == "struct":
        classes = [e.target] + e.target.descendants
        lines = [f"void Fill({a.name}& value, int seed, int depth) {{\n  value.Resize({len(classes) + 1});\n"]
        for k, c in enumerate(classes):
            cell = 0 if k == 0 else k + 1  # cell 1 stays absent
            lines.append(f"  value.SetItem({cell}, MakeSampleOf<{c.name}>(seed + {cell}, depth));\n")
        return "".join(lines) + "}\n"
    if e.kind == "Binary":
        return (f"void Fill({a.name}& value, int seed, int) {{\n  value.Resize(3);\n"
                f"  value.SetItem(0, SampleBinary(seed, 0));\n  value.SetItem(2, SampleBinary(seed, 2));\n}}\n")
    return (f"void Fill({a.name}& value, int seed, int) {{\n  value.Resize(3);\n"
            f"  for (int i = 0; i < 3; ++i) value.SetItem(i, {_sample_value(e, 'item', 'i')});\n}}\n")


def _samples_source(model, source):
    fills = "\n".join([_fill_struct(s) for s in model.structs] + [_fill_array(a) for a in model.arrays])
    makers = "".join(f'    {{"{t.name}", [](int seed, int depth) -> std::unique_ptr<rpc::ComplexType> '
                     f"{{ return MakeSampleOf<{t.name}>(seed, depth); }}}},\n"
                     for t in list(model.structs) + list(model.arrays))
    return (f'{header(source)}#include "vexlib/testing/samples.h"\n\n#include <map>\n#include <stdexcept>\n\n'
            f'#include "platform/rpc/binary_writer.h"\n\n{_NS_OPEN}\n'
            f'std::string SampleText(std::string_view name, int seed) {{\n'
            f'  return std::string(name) + " \\302\\267 " + std::to_string(seed);  // a non-ASCII character on purpose\n}}\n\n'
            f"std::int32_t SampleInteger(int seed, int index) {{\n"
            f"  const std::int32_t magnitude = seed * 1000 + index + 1;\n  return index % 2 == 0 ? magnitude : -magnitude;\n}}\n\n"
            f"std::int64_t SampleInt64(int seed, int index) {{\n"
            f"  return (std::int64_t{{seed}} << 33) + SampleInteger(seed, index);\n}}\n\n"
            f"bool SampleBoolean(int seed, int index) {{ return (seed + index) % 2 == 0; }}\n\n"
            f"double SampleDateTime(int seed, int index) {{ return 45000.25 + seed + index / 8.0; }}\n\n"
            f"std::unique_ptr<rpc::Binary> SampleBinary(int seed, int index) {{\n"
            f"  return std::make_unique<rpc::Binary>(rpc::Binary{{{{0, static_cast<std::uint8_t>(seed), "
            f"static_cast<std::uint8_t>(index), 0xFF, 0x80}}}});\n}}\n\n{fills}\n"
            f"std::unique_ptr<rpc::ComplexType> MakeSample(const rpc::TypeInfo& type, int seed, int depth) {{\n"
            f"  using Maker = std::unique_ptr<rpc::ComplexType> (*)(int, int);\n"
            f"  static const std::map<std::string_view, Maker> makers{{\n{makers}  }};\n"
            f"  const auto it = makers.find(type.name);\n"
            f'  if (it == makers.end()) throw std::invalid_argument("no sample for " + std::string(type.name));\n'
            f"  return it->second(seed, depth);\n}}\n\n"
            f"rpc::Bytes Encode(const rpc::StructBase* value) {{\n  rpc::Bytes out;\n  rpc::BinaryWriter writer(out);\n"
            f'  writer.WriteStruct("value", value);\n  return out;\n}}\n\n'
            f"rpc::Bytes Encode(const rpc::ArrayBase* value) {{\n  rpc::Bytes out;\n  rpc::BinaryWriter writer(out);\n"
            f'  writer.WriteArray("value", value);\n  return out;\n}}\n\n'
            f"rpc::Bytes Encode(const rpc::Binary* value) {{\n  rpc::Bytes out;\n  rpc::BinaryWriter writer(out);\n"
            f'  writer.WriteBinary("value", value);\n  return out;\n}}\n{_NS_CLOSE}')


# Echo service

_ECHO_RULE = """\
// The echo service: for each operation, the result and then every out parameter, in
// definition order, take a copy of the first in parameter of the same type that no earlier
// target took. In-out scalars come back changed (Boolean negated, numbers plus one, String
// with "*" appended, enum the next named value); in-out objects come back as they arrived.
// A target without such an input
// gets a marker when it is a scalar (String: its name, "Result" for the result; Integer: the
// operation's position; Int64: the position shifted left by 32; Boolean: true; DateTime:
// the position plus 0.5; enum: its last named value) and stays absent when it is an object.
"""


def echo_plan(op):
    """[(target name, its type, the source Param or None)], the result first."""
    free = [p for p in op.params if p.flag == "in"]
    targets = [("Result", op.result)] + [(p.name, p.type) for p in op.params if p.flag == "out"]
    plan = []
    for name, t in targets:
        source = next((p for p in free if p.type.name == t.name), None)
        if source:
            free.remove(source)
        plan.append((name, t, source))
    return plan


def _marker(name, t, position):
    if t.kind == "String":
        return f'"{name}"'
    if t.kind == "Integer":
        return str(position)
    if t.kind == "Int64":
        return f"std::int64_t{{{position}}} << 32"
    if t.kind == "Boolean":
        return "true"
    if t.kind == "DateTime":
        return f"{position}.5"
    if t.kind == "enum":
        return f"{t.name}::{t.target.named()[-1][1]}"
    return None


def _changed(expr, t):
    """What the echo makes of an in-out scalar."""
    if t.kind == "Boolean":
        return f"!{expr}"
    if t.kind == "String":
        return f'{expr} + "*"'
    if t.kind == "enum":
        return f"NextNamed({expr})"
    return f"{expr} + 1"


def _echo_value(name, t, source, position):
    if source is None:
        return _marker(name, t, position)
    return f"rpc::CloneOf({source.name})" if t.is_object else source.name


def _echo_header(model, source):
    methods = cpp.method_declarations(model.operations, with_names=False)
    return (f"{header(source)}{_ECHO_RULE}#pragma once\n\n#include \"vexlib/server.h\"\n\n{_NS_OPEN}\n"
            f"class EchoService final : public {model.service}Base {{\n public:\n{methods}}};\n{_NS_CLOSE}")


def _echo_method(op):
    plan = echo_plan(op)
    used = {src.name for _, _, src in plan if src}
    body = []
    for name, t, src in plan[1:]:
        value = _echo_value(name, t, src, op.position)
        if value is not None:
            used.add(name)
            body.append(f"  {name} = {value};\n")
    for p in op.params:
        if p.flag == "inout" and not p.type.is_object:
            used.add(p.name)
            body.append(f"  {p.name} = {_changed(p.name, p.type)};\n")
    result = _echo_value("Result", op.result, plan[0][2], op.position)
    body.append(f"  return {result if result is not None else 'nullptr'};\n")
    return (f"{cpp.result_type(op.result)} EchoService::{op.name}({cpp.signature(op, used=used)}) {{\n"
            f"{''.join(body)}}}\n")


def _echo_source(model, source):
    methods = "\n".join(_echo_method(op) for op in model.operations)
    return (f'{header(source)}#include "vexlib/testing/echo_service.h"\n\n'
            f'#include "vexlib/testing/samples.h"\n\n{_NS_OPEN}\n{methods}{_NS_CLOSE}')


# Round trip

def _round_trip_header(model, source):
    return (f"{header(source)}// One check per operation: call it through `service` with sample inputs and compare what\n"
            f"// comes back with what the echo service answers (echo_service.h). An in-out object must come\n"
            f"// back as a new, equal object while the caller's own object stays unchanged.\n"
            f"#pragma once\n\n#include <span>\n#include <string>\n#include <string_view>\n#include <vector>\n\n"
            f'#include "vexlib/service.h"\n\n{_NS_OPEN}\nstruct RoundTripCase {{\n  std::string_view operation;\n'
            f"  // Appends a text per mismatch to `failures`.\n"
            f"  void (*run)(I{model.service}& service, std::vector<std::string>& failures);\n}};\n\n"
            f"std::span<const RoundTripCase> RoundTripCases();\n{_NS_CLOSE}")


def _input_value(p, position, index):
    if p.type.kind in ("struct", "array"):
        return f"MakeSampleOf<{p.type.name}>({position} + {index})"
    return _sample_value(p.type, p.name, index, seed=position)


def _round_trip(model, op):
    lines = [f"void RoundTrip_{op.name}(I{model.service}& service, std::vector<std::string>& failures) {{\n"]
    args = []
    for i, p in enumerate(op.params):
        t = p.type
        if p.flag == "in":
            lines.append(f"  const auto {p.name} = {_input_value(p, op.position, i)};\n")
            args.append(f"{p.name}.get()" if t.is_object else p.name)
        elif p.flag == "out":
            if t.is_object:
                # Something stale in the variable: the proxy must empty it before the call.
                lines.append(f"  std::unique_ptr<{cpp.value_type(t)}> {p.name} = {_input_value(p, 900, i)};\n")
            else:
                lines.append(f"  {cpp.value_type(t)} {p.name}{cpp.default_init(t)};\n")
            args.append(p.name)
        else:
            sent = f"{p.name}_sent"
            if t.is_object:
                lines.append(f"  const std::shared_ptr<{cpp.value_type(t)}> {sent} = {_input_value(p, op.position, i)};\n")
                lines.append(f"  const rpc::Bytes {p.name}_before = Encode({sent}.get());\n")
                lines.append(f"  std::shared_ptr<{cpp.value_type(t)}> {p.name} = {sent};\n")
            else:
                lines.append(f"  const {cpp.value_type(t)} {sent} = {_input_value(p, op.position, i)};\n")
                lines.append(f"  {cpp.value_type(t)} {p.name} = {sent};\n")
            args.append(p.name)
    lines.append(f"  const auto result = service.{op.name}({', '.join(args)});\n")
    checks = []
    for name, t, src in echo_plan(op):
        var = "result" if name == "Result" else name
        if t.is_object:
            expected = f"Encode({src.name}.get())" if src else None
            cond = f"Encode({var}.get()) == {expected}" if expected else f"{var} == nullptr"
        else:
            cond = f"{var} == {_echo_value(name, t, src, op.position)}"
        checks.append((name, cond))
    for p in op.params:
        if p.flag != "inout":
            continue
        if p.type.is_object:
            checks.append((p.name, f"{p.name} != {p.name}_sent && Encode({p.name}.get()) == {p.name}_before"))
            checks.append((f"{p.name} as sent", f"Encode({p.name}_sent.get()) == {p.name}_before"))
        else:
            checks.append((p.name, f"{p.name} == {_changed(p.name + '_sent', p.type)}"))
    for what, cond in checks:
        lines.append(f'  if (!({cond})) failures.push_back("{op.name}: {what}");\n')
    lines.append("}\n")
    return "".join(lines)


def _round_trip_source(model, source):
    functions = "\n".join(_round_trip(model, op) for op in model.operations)
    cases = "".join(f'    {{"{op.name}", &RoundTrip_{op.name}}},\n' for op in model.operations)
    return (f'{header(source)}#include "vexlib/testing/round_trip.h"\n\n#include <array>\n#include <memory>\n\n'
            f'#include "vexlib/testing/samples.h"\n\n{_NS_OPEN}namespace {{\n\n{functions}\n'
            f"constexpr std::array<RoundTripCase, {len(model.operations)}> kCases{{{{\n{cases}}}}};\n\n"
            f"}}  // namespace\n\nstd::span<const RoundTripCase> RoundTripCases() {{ return kCases; }}\n{_NS_CLOSE}")
