#include "server/service/schema/service_processors.h"

#include <set>

#include "vex/data/names.h"
#include "vex/lib/text.h"

namespace vex::service {

namespace {

using data::ChangeContext;
using data::ChangeKind;
using data::HandlerRegistry;

std::string_view CommandFor(const ProcessorRow& processor, ChangeKind kind) {
  switch (kind) {
    case ChangeKind::kInsert: return processor.insert_command;
    case ChangeKind::kUpdate: return processor.update_command;
    case ChangeKind::kDelete: break;
  }
  return processor.delete_command;
}

// The registry answers an unknown name with SchemaError only.
template <typename Lookup>
bool IsRegistered(Lookup lookup) {
  try {
    lookup();
    return true;
  } catch (const data::SchemaError&) {
    return false;
  }
}

std::string MissingHandler(const ProcessorRow& processor, const HandlerRegistry& handlers) {
  const std::string_view before = processor.before_change, after = processor.after_change,
                         statement = processor.statement;
  std::string_view missing;
  if (!IsRegistered([&] { handlers.BeforeChange(before); })) {
    missing = before;
  } else if (!after.empty() && !IsRegistered([&] { handlers.AfterChange(after); })) {
    missing = after;
  } else if (!statement.empty() && !IsRegistered([&] { handlers.Statement(statement); })) {
    missing = statement;
  }
  return std::string(missing);
}

const ProcessorRow& RowOf(const data::ProcessorDef& processor) {
  for (const ProcessorRow& row : ServiceProcessorRows()) {
    if (row.name == processor.name) return row;
  }
  throw data::SchemaError("Unknown business processor \"" + processor.name + "\"");
}

data::ProcessorDef ToDef(const ProcessorRow& row) {
  data::ProcessorDef def;
  def.name = row.name;
  def.dataset = row.dataset;
  def.insert_command = row.insert_command;
  def.update_command = row.update_command;
  def.delete_command = row.delete_command;
  def.before_change = row.before_change;
  def.after_change = row.after_change;
  def.statement = row.statement;
  def.options = {.generate_insert = false,
                 .generate_update = false,
                 .generate_delete = false,
                 .refresh_after_insert = row.options.refresh,
                 .refresh_after_update = row.options.refresh};
  return def;
}

// "OLD_x" takes the old value of field x, any other parameter the new value of its field.
std::string MissingField(const data::ParsedSql& command, const data::Fields& fields) {
  for (const std::string& parameter : command.params) {
    std::string_view field = parameter;
    if (field.size() > 4 && data::EqualsIgnoringCase(field.substr(0, 4), "OLD_")) field.remove_prefix(4);
    if (!data::FindField(fields, field)) return std::string(field);
  }
  return "";
}

// Why the change may not be applied, or "" when it may; raises DataError for a delta that
// cannot be applied at all.
std::string RefusalFor(const data::Schema& schema, const ProcessorRow& processor, const ChangeContext& change,
                       const HandlerRegistry& area_handlers) {
  const std::string name(processor.name);
  const std::string missing = MissingHandler(processor, area_handlers);
  if (!missing.empty()) return "The handler \"" + missing + "\" of business processor \"" + name + "\" is not registered";
  const std::string kind(data::ChangeKindName(change.Kind()));
  const std::string_view command = CommandFor(processor, change.Kind());
  if (command.empty()) {
    if (processor.statement.empty() && !processor.options.handler_applies) {
      return "Business processor \"" + name + "\" has no statement for " + kind + " changes";
    }
    return "";
  }
  // An update written field by field writes the fields the delta carries. Otherwise a delta that
  // lacks a field its command takes is an error of the call, not a refusal of one change: the
  // whole call rolls back.
  if (change.Kind() == ChangeKind::kUpdate && !schema.GetCommand(command).field_updates.empty()) return "";
  const std::string field = MissingField(schema.ParsedCommand(command), change.GetDelta().fields);
  if (!field.empty()) {
    throw data::DataError("Business processor \"" + name + "\" cannot apply " + kind + " changes: \"" +
                          std::string(command) + "\" takes the field \"" + field + "\", which " +
                          lib::Quoted(change.GetDelta().name) + " does not carry");
  }
  return "";
}

}  // namespace

ServiceProcessors::ServiceProcessors(const data::Schema& schema, const HandlerRegistry& area_handlers)
    : engine_(schema, guarded_) {
  std::set<std::string> before, after, statements;
  for (const ProcessorRow& row : ServiceProcessorRows()) {
    before.emplace(row.before_change);
    if (!row.after_change.empty()) after.emplace(row.after_change);
    if (!row.statement.empty()) statements.emplace(row.statement);
  }
  // The guard runs first under the area's own name, so every processor that names it is checked.
  for (const std::string& name : before) {
    guarded_.AddBeforeChange(name, [&schema, &area_handlers, name](ChangeContext& change) {
      const std::string refusal = RefusalFor(schema, RowOf(change.Processor()), change, area_handlers);
      if (!refusal.empty()) return change.Refuse(refusal);
      area_handlers.BeforeChange(name)(change);
    });
  }
  for (const std::string& name : after) {
    guarded_.AddAfterChange(name, [&area_handlers, name](ChangeContext& change) {
      area_handlers.AfterChange(name)(change);
    });
  }
  for (const std::string& name : statements) {
    guarded_.AddStatement(name, [&area_handlers, name](ChangeContext& change) {
      return area_handlers.Statement(name)(change);
    });
  }
  for (const ProcessorRow& row : ServiceProcessorRows()) engine_.Add(ToDef(row));
}

}  // namespace vex::service
