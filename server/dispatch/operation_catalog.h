// The operations' parameter lists and the enumerations, as the service-definition document
// gives them: what the SOAP side needs to carry a call by name into the binary invoker and
// back. Built once; not copyable, since the enumeration infos point into it.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rpc/enum_info.h"

namespace vex::dispatch {

enum class ParameterFlag { In, Out, InOut };

struct ParameterInfo {
  std::string name;
  std::string type;  // the contract's type name: "String", "TUser", "TResultCode", ...
  ParameterFlag flag = ParameterFlag::In;
};

struct OperationInfo {
  std::string name;
  std::string result_type;  // empty for an operation without a result
  std::vector<ParameterInfo> parameters;
};

enum class TypeKind { Scalar, Enumeration, Struct, Array, Unknown };

class OperationCatalog {
 public:
  // Raises rpc::StreamError when the document is not a service definition.
  explicit OperationCatalog(std::string_view definition);
  OperationCatalog(const OperationCatalog&) = delete;
  OperationCatalog& operator=(const OperationCatalog&) = delete;

  // Adds an operation that the definition does not list (the platform's own).
  void Add(OperationInfo operation);

  // Names compared exactly, as the invoker table compares them.
  const OperationInfo* FindOperation(std::string_view name) const;
  const rpc::EnumInfo* FindEnum(std::string_view name) const;
  TypeKind KindOf(std::string_view type) const;

 private:
  std::map<std::string, OperationInfo, std::less<>> operations_;
  std::map<std::string, TypeKind, std::less<>> kinds_;
  // Stable storage behind the enumeration infos' views.
  std::deque<std::string> enum_names_;
  std::deque<std::vector<std::string_view>> enum_tables_;
  std::map<std::string, rpc::EnumInfo, std::less<>> enums_;
};

}  // namespace vex::dispatch
