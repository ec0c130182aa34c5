/*
 * Builds lookup tables from the service-definition XML: the kind of each type name (the fixed
 * scalars, plus structs, arrays and enums), a name table for each enum, and each operation's
 * parameter list. The constructor parses the document once, and the tables keep their own copies
 * of the names they need. Add inserts or replaces an operation by name, so operations can also be
 * added after construction. The Find and KindOf methods answer null or Unknown for names not
 * present.
 */
#include "server/dispatch/operation_catalog.h"

#include <pugixml.hpp>

#include <algorithm>

#include "platform/rpc/errors.h"

namespace vex::dispatch {
namespace {

// Registered as scalar kinds before any of the definition's own types.
constexpr std::string_view kScalarTypes[] = {"String", "Integer", "Int64", "Boolean", "DateTime",
                                             "Binary"};

ParameterFlag FlagOf(std::string_view flag) {
  if (flag == "Out") return ParameterFlag::Out;
  if (flag == "InOut") return ParameterFlag::InOut;
  // A missing or unrecognised flag reads as In.
  return ParameterFlag::In;
}

}  // namespace

OperationCatalog::OperationCatalog(std::string_view definition) {
  pugi::xml_document document;
  // Malformed XML raises rpc::StreamError instead of leaving an empty catalog.
  if (!document.load_buffer(definition.data(), definition.size()))
    throw rpc::StreamError("The service definition is not well-formed XML");
  pugi::xml_node library = document.child("Library");
  if (!library) throw rpc::StreamError("The service definition has no Library");

  for (std::string_view scalar : kScalarTypes) kinds_.emplace(scalar, TypeKind::Scalar);
  for (pugi::xml_node s : library.child("Structs").children("Struct"))
    kinds_.emplace(s.attribute("Name").value(), TypeKind::Struct);
  for (pugi::xml_node a : library.child("Arrays").children("Array"))
    kinds_.emplace(a.attribute("Name").value(), TypeKind::Array);

  for (pugi::xml_node e : library.child("Enums").children("Enum")) {
    // Ordinals without a name keep their place, so the range matches the generated one.
    std::map<unsigned, std::string_view> named;
    for (pugi::xml_node value : e.children("EnumValue"))
      named[value.attribute("Ordinal").as_uint()] = value.attribute("Name").value();
    // The table is one past the highest ordinal, raised to Size: ordinals 0 and 3 with Size 2 give
    // 4 slots, where slots 1 and 2 stay empty views.
    unsigned size = named.empty() ? 0 : named.rbegin()->first + 1;
    // A missing Size reads as 0 and leaves the size unchanged.
    size = std::max(size, e.attribute("Size").as_uint());
    std::vector<std::string_view>& table = enum_tables_.emplace_back(size);
    // Each slot views a string stored in enum_names_, not in the XML, because the document is
    // destroyed when the constructor ends.
    for (auto [ordinal, name] : named) table[ordinal] = enum_names_.emplace_back(name);
    const std::string& enum_name = enum_names_.emplace_back(e.attribute("Name").value());
    enums_.emplace(enum_name, rpc::EnumInfo{enum_name, table});
    kinds_.emplace(enum_name, TypeKind::Enumeration);
  }

  // Operations of every service go into one table; a later operation with the same name replaces
  // the earlier one.
  for (pugi::xml_node service : library.child("Services").children("Service"))
    for (pugi::xml_node op : service.child("Interface").child("Operations").children("Operation")) {
      OperationInfo operation{op.attribute("Name").value(), op.attribute("Result").value(), {}};
      for (pugi::xml_node p : op.children("Parameter"))
        operation.parameters.push_back(
            {p.attribute("Name").value(), p.attribute("DataType").value(),
             FlagOf(p.attribute("Flag").value())});
      Add(std::move(operation));
    }
}

void OperationCatalog::Add(OperationInfo operation) {
  std::string name = operation.name;
  // The name is copied before the operation is moved, because argument evaluation order is
  // unspecified and the move could empty it first.
  operations_.insert_or_assign(std::move(name), std::move(operation));
}

const OperationInfo* OperationCatalog::FindOperation(std::string_view name) const {
  auto found = operations_.find(name);
  // Returns a pointer into the table; a later Add with the same name replaces the value it points
  // to.
  return found == operations_.end() ? nullptr : &found->second;
}

const rpc::EnumInfo* OperationCatalog::FindEnum(std::string_view name) const {
  auto found = enums_.find(name);
  return found == enums_.end() ? nullptr : &found->second;
}

TypeKind OperationCatalog::KindOf(std::string_view type) const {
  auto found = kinds_.find(type);
  // A name absent from the definition gives TypeKind::Unknown.
  return found == kinds_.end() ? TypeKind::Unknown : found->second;
}

}  // namespace vex::dispatch
