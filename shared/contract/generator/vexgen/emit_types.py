"""types.h and types.cpp: the contract's structs and arrays."""

from . import cpp
from .cpp import header

_HEADER_COMMENT = """\
// The contract's structs and arrays. Fields are public and carry the contract's names.
// Sub-objects (structs, arrays, Binary) are owned by their struct: in an auto-create struct
// a sub-object field is an rpc::AutoCreate, created empty on first read; in the other
// structs it is a std::unique_ptr that stays null until set. Assign copies into this
// object (and raises "Cannot assign a %s to a %s" across unrelated classes); Clone makes a
// copy of the object's own class. Fields travel in stream order: all fields, inherited ones
// included, sorted by name with case ignored; a field appended to the contract after its first
// callers is a std::optional that travels after the others, absent when a message ends before it.
"""


def emit(model, source):
    return {"types.h": _header(model, source), "types.cpp": _source(model, source)}


def _array_base(a):
    e = a.element
    if e.kind == "struct":
        return f"rpc::ObjectArray<{e.name}>"
    if e.kind == "Binary":
        return "rpc::ObjectArray<rpc::Binary>"
    return f"rpc::ScalarArray<{cpp.value_type(e)}>"


def _header(model, source):
    out = [header(source), _HEADER_COMMENT,
           "#pragma once\n\n#include <cstdint>\n#include <memory>\n#include <optional>\n#include <string>\n\n"
           '#include "platform/rpc/array.h"\n#include "vexlib/enums.h"\n\nnamespace vex::contract {\n\n']
    out += [f"class {s.name};\n" for s in model.structs]
    out += [f"class {a.name};\n" for a in model.arrays]
    for a in model.arrays:
        base = _array_base(a)
        short = base.split("<")[0].replace("rpc::", "")
        usings = "".join(f"  using {short}::{m};\n" for m in a.appends)
        out.append(f"\nclass {a.name} final : public {base} {{\n public:\n"
                   f"  static const rpc::TypeInfo kType;\n  {a.name}();\n  ~{a.name}() override;\n"
                   f"  const rpc::TypeInfo& Type() const override {{ return kType; }}\n{usings}}};\n")
    for s in model.structs_by_dependency():
        out.append(_struct_declaration(s))
    out.append("\n}  // namespace vex::contract\n")
    return "".join(out)


def _struct_declaration(s):
    base = s.ancestor.name if s.ancestor else "rpc::StructBase"
    final = "" if s.descendants else " final"
    doc = f"// {s.doc}\n" if s.doc else ""
    fields = "".join(f"  {cpp.field_type(f, f.auto_create)} {f.name}{'' if f.appended else cpp.default_init(f.type)};\n"
                     for f in s.own_fields)
    return (f"\n{doc}class {s.name}{final} : public {base} {{\n public:\n"
            f"  static const rpc::TypeInfo kType;\n  {s.name}();\n  ~{s.name}() override;\n"
            f"  const rpc::TypeInfo& Type() const override {{ return kType; }}\n"
            f"  void Assign(const rpc::ComplexType& source) override;\n"
            f"  void WriteFields(rpc::ValueWriter& writer) const override;\n"
            f"  void ReadFields(rpc::ValueReader& reader) override;\n"
            + (f"\n{fields}" if fields else "") + "};\n")


def _source(model, source):
    out = [header(source), '#include "vexlib/types.h"\n\nnamespace vex::contract {\n']
    for a in model.arrays:
        out.append(f'\nconst rpc::TypeInfo {a.name}::kType{{"{a.name}", nullptr, &rpc::CreateInstance<{a.name}>}};\n'
                   f"{a.name}::{a.name}() = default;\n{a.name}::~{a.name}() = default;\n")
    for s in model.structs:
        out.append(_struct_definition(s))
    out.append("\n}  // namespace vex::contract\n")
    return "".join(out)


def _assign_field(f):
    if not f.type.is_object:
        return f"  {f.name} = from.{f.name};\n"
    if not f.auto_create:
        return f"  {f.name} = rpc::CloneOf(from.{f.name}.get());\n"
    if f.type.kind == "Binary":
        return f"  *{f.name} = *from.{f.name};\n"
    return f"  {f.name}->Assign(*from.{f.name});\n"


def _write_field(f, later=()):
    """`later`: the appended fields after an appended `f`. An absent one travels only at the end,
    so one that a later field follows travels as its default."""
    if f.appended:
        present = " || ".join([f.name] + [g.name for g in later])
        value = f"{f.name}.value_or({cpp.value_type(f.type)}{{}})" if later else f"*{f.name}"
        return f"  if ({present}) {cpp.write_value('writer', f.name, value, f.type)}\n"
    expr = cpp.pointer_to(f.name, f.type, f.auto_create) if f.type.is_object else f.name
    return "  " + cpp.write_value("writer", f.name, expr, f.type) + "\n"


def _read_field(f):
    value = cpp.read_value("reader", f.name, f.type)
    if f.appended:
        return f'  if (reader.HasValue("{f.name}")) {f.name} = {value};\n'
    if f.type.is_object and f.auto_create:
        return f"  {f.name}.Reset({value});\n"
    return f"  {f.name} = {value};\n"


def _struct_definition(s):
    ancestor = f"&{s.ancestor.name}::kType" if s.ancestor else "nullptr"
    assign = ["  rpc::RequireAssignable(source, kType, *this);\n", "  if (&source == this) return;\n"]
    if s.ancestor:
        assign.append(f"  {s.ancestor.name}::Assign(source);\n")
    if s.own_fields:
        assign.append(f"  const auto& from = static_cast<const {s.name}&>(source);\n")
        assign += [_assign_field(f) for f in s.own_fields]
    order = s.stream_order()
    writer = "writer" if order else ""
    reader = "reader" if order else ""
    return (f'\nconst rpc::TypeInfo {s.name}::kType{{"{s.name}", {ancestor}, &rpc::CreateInstance<{s.name}>}};\n'
            f"{s.name}::{s.name}() = default;\n{s.name}::~{s.name}() = default;\n\n"
            f"void {s.name}::Assign(const rpc::ComplexType& source) {{\n{''.join(assign)}}}\n\n"
            f"void {s.name}::WriteFields(rpc::ValueWriter& {writer}) const {{\n"
            f"{''.join(_write_field(f, [g for g in order[i + 1:] if g.appended]) for i, f in enumerate(order))}}}\n\n"
            f"void {s.name}::ReadFields(rpc::ValueReader& {reader}) {{\n"
            f"{''.join(_read_field(f) for f in order)}}}\n")
