// A processor fills each parameter of its commands from the change it applies ("OLD_x" from
// the old value of field x, any other from the new value of its field), so every parameter
// must name a field of the processor's delta. The machines' summary shares the full commands but
// not their fields, and so does the devices' summary for its insert: an insert fails the call when
// applied, and the machines' summary's update, written field by field, writes the fields it
// carries (the devices' summary updates through a command of its own: parts are installed).
#include <gtest/gtest.h>

#include "server/service/schema/service_processors.h"
#include "server/service/service_areas.h"
#include "vex/data/names.h"

namespace vex::service {
namespace {

std::string_view FieldOf(std::string_view parameter) {
  const bool old = parameter.size() > 4 && data::EqualsIgnoringCase(parameter.substr(0, 4), "OLD_");
  return old ? parameter.substr(4) : parameter;
}

std::vector<std::string> ProcessorNames() {
  std::vector<std::string> names;
  for (const ProcessorRow& row : ServiceProcessorRows()) names.emplace_back(row.name);
  return names;
}

bool IsRefusedSummaryWrite(const ProcessorRow& row, std::string_view command) {
  if (row.name == "bizMachineSummary") return command != row.delete_command;
  return row.name == "bizPNPDeviceSummary" && command == row.insert_command;
}

class ProcessorParametersTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ProcessorParametersTest, EveryCommandParameterNamesAFieldOfTheDelta) {
  data::Schema schema;
  RegisterServiceSchema(schema);
  for (const ProcessorRow& row : ServiceProcessorRows()) {
    if (row.name != GetParam()) continue;
    const data::Fields& fields = schema.GetDataset(row.dataset).fields;
    for (std::string_view command : {row.insert_command, row.update_command, row.delete_command}) {
      if (command.empty() || IsRefusedSummaryWrite(row, command)) continue;
      for (const std::string& parameter : schema.ParsedCommand(command).params) {
        EXPECT_TRUE(data::FindField(fields, FieldOf(parameter)).has_value())
            << command << " takes " << parameter << ", which " << row.dataset << " does not carry";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Every, ProcessorParametersTest, ::testing::ValuesIn(ProcessorNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace vex::service
