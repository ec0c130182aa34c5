// English texts of the inventory's coded values: audit-difference alerts by type and item table,
// software contract, licence and billing kinds, asset states. The client translates them through
// its string table, whose keys are these texts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vex::lib {

// The alert's caption; codes 1 and 2 name the kind of item of the table ("New disk detected").
// Empty for codes without a text.
std::string AlertTypeText(int alertType, std::string_view tableName);

// Every alert code with a caption; whether the code's caption names the item's kind; the item
// tables whose kind it names.
std::vector<int> AlertTypeCodes();
bool AlertNamesItemKind(int alertType);
std::vector<std::string_view> AlertItemTables();

// The explanation for alert mails, followed (except for codes 1, 2 and 127) by the advice to
// update the machine or to ignore such alerts.
std::string AlertTypeDescription(std::string_view tableName, int alertType);
// The two parts of it: what the alert found (empty for codes without a text, and for new and
// missing items of other tables), and the advice.
std::string AlertExplanation(std::string_view tableName, int alertType);
std::string_view AlertAdvice();

// Empty for values without a text. The asset, licence and payment types read as the client's
// value lists and the report functions name them: one set of texts for the whole system.
std::string ContractTypeText(int value);
std::string SoftwareLicenseTypeText(int value);
std::string AssetStatusText(int value);
std::string BillingFrequencyText(int value);

}  // namespace vex::lib
