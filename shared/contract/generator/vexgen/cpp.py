"""C++ spellings of contract types, values and field operations, shared by the emitters."""

SCALAR_TYPES = {
    "String": "std::string",
    "Integer": "std::int32_t",
    "Int64": "std::int64_t",
    "Boolean": "bool",
    "DateTime": "double",
}
_WRITE = {"String": "WriteString", "Integer": "WriteInteger", "Int64": "WriteInt64",
          "Boolean": "WriteBoolean", "DateTime": "WriteDateTime"}
_READ = {k: v.replace("Write", "Read") for k, v in _WRITE.items()}


def header(source):
    return f"// generated from {source}, do not edit\n"


def value_type(t):
    """The C++ type holding a value of t (an object type names the class itself)."""
    if t.kind in SCALAR_TYPES:
        return SCALAR_TYPES[t.kind]
    if t.kind == "Binary":
        return "rpc::Binary"
    return t.name


def field_type(f, auto_create):
    if f.appended:
        return f"std::optional<{value_type(f.type)}>"
    if not f.type.is_object:
        return value_type(f.type)
    wrapper = "rpc::AutoCreate" if auto_create else "std::unique_ptr"
    return f"{wrapper}<{value_type(f.type)}>"


def default_init(t):
    if t.kind in ("Integer", "Int64"):
        return " = 0"
    if t.kind == "Boolean":
        return " = false"
    if t.kind == "DateTime":
        return " = 0.0"
    if t.kind == "enum":
        return "{}"
    return ""


def pointer_to(expr, t, auto_create):
    """A (possibly null) const pointer to the object a field or variable holds."""
    return f"&*{expr}" if auto_create else f"{expr}.get()"


def write_value(writer, name, expr, t):
    """Statement writing `expr` (a value, or a pointer for object types)."""
    if t.kind in _WRITE:
        return f'{writer}.{_WRITE[t.kind]}("{name}", {expr});'
    if t.kind == "enum":
        return f'rpc::WriteEnumValue({writer}, "{name}", {expr});'
    method = {"Binary": "WriteBinary", "struct": "WriteStruct", "array": "WriteArray"}[t.kind]
    return f'{writer}.{method}("{name}", {expr});'


def read_value(reader, name, t):
    """Expression reading a value (an owning std::unique_ptr for object types)."""
    if t.kind in _READ:
        return f'{reader}.{_READ[t.kind]}("{name}")'
    if t.kind == "enum":
        return f'rpc::ReadEnumValue<{t.name}>({reader}, "{name}")'
    if t.kind == "Binary":
        return f'{reader}.ReadBinary("{name}")'
    helper = "ReadStructOf" if t.kind == "struct" else "ReadArrayOf"
    return f'rpc::{helper}<{t.name}>({reader}, "{name}")'


# Parameter forms of IVexService; the convention is told in the generated header.

def in_param(t):
    if t.is_object:
        return f"const {value_type(t)}*"
    return "const std::string&" if t.kind == "String" else value_type(t)


def out_param(t):
    return f"std::unique_ptr<{value_type(t)}>&" if t.is_object else f"{value_type(t)}&"


def inout_param(t):
    return f"std::shared_ptr<{value_type(t)}>&" if t.is_object else f"{value_type(t)}&"


def result_type(t):
    return f"std::unique_ptr<{value_type(t)}>" if t.is_object else value_type(t)


def param_type(p):
    return {"in": in_param, "out": out_param, "inout": inout_param}[p.flag](p.type)


def signature(op, with_names=True, used=None):
    """The parameter list; names left out where `used` (a set) lacks them."""
    parts = []
    for p in op.params:
        keep = with_names and (used is None or p.name in used)
        parts.append(f"{param_type(p)} {p.name}" if keep else param_type(p))
    return ", ".join(parts)


def method_declarations(operations, before="", after=" override", with_names=True):
    """One declaration per operation, as a class body lists them."""
    return "".join(f"  {before}{result_type(op.result)} {op.name}({signature(op, with_names)}){after};\n"
                   for op in operations)


def string_literal(text):
    out = []
    for ch in text.encode("utf-8"):
        c = chr(ch)
        if c in '"\\':
            out.append("\\" + c)
        elif 32 <= ch < 127:
            out.append(c)
        else:
            out.append(f"\\{ch:03o}")
    return '"' + "".join(out) + '"'
