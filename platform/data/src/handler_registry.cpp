/*
 * Keeps three lists of named handlers: for before a change, for after a change, and for
 * statements. Each list is filled by its Add method and searched by name without regard to case. A
 * failed lookup throws SchemaError naming the handler kind and the name.
 */
#include "vex/data/business_processor.h"
#include "vex/data/names.h"

namespace vex::data {

namespace {

template <typename Handler>
const Handler& FindHandler(const std::vector<std::pair<std::string, Handler>>& handlers,
                           std::string_view name, std::string_view kind) {
  // A linear search in order of adding, so of two names that differ only in case the first one
  // added wins. The returned reference may not outlast the next Add to that list.
  for (const auto& [n, handler] : handlers) {
    if (EqualsIgnoringCase(n, name)) return handler;
  }
  throw SchemaError("Unknown " + std::string(kind) + " handler \"" + std::string(name) + "\"");
}

}  // namespace

void HandlerRegistry::AddBeforeChange(std::string name, ChangeHandler handler) {
  before_.emplace_back(std::move(name), std::move(handler));
}

void HandlerRegistry::AddAfterChange(std::string name, ChangeHandler handler) {
  after_.emplace_back(std::move(name), std::move(handler));
}

void HandlerRegistry::AddStatement(std::string name, StatementHandler handler) {
  statements_.emplace_back(std::move(name), std::move(handler));
}

const ChangeHandler& HandlerRegistry::BeforeChange(std::string_view name) const {
  return FindHandler(before_, name, "before-change");
}

const ChangeHandler& HandlerRegistry::AfterChange(std::string_view name) const {
  return FindHandler(after_, name, "after-change");
}

const StatementHandler& HandlerRegistry::Statement(std::string_view name) const {
  return FindHandler(statements_, name, "statement");
}

}  // namespace vex::data
