// The printed parts of a software product's reports: an asset's lines (the parts that apply to
// its type), its financial lines, and a contract's lines, with the texts of the shared value lists
// and the names of the desk's lists. The product, asset and contract reports print the same
// lines.
#pragma once

#include <functional>

#include "client/inventory/machines/html_report.h"
#include "client/shell/lists/desk.h"

namespace vex::client {

// A field's value of the row a report prints.
using FieldReader = std::function<data::Value(const char* field)>;

void AddAssetLines(HtmlReport& report, const FieldReader& asset, Desk& desk);
void AddAssetFinancialLines(HtmlReport& report, const FieldReader& asset, Desk& desk);
void AddContractLines(HtmlReport& report, const FieldReader& contract, Desk& desk);

// The name of the desk list's row of that id; empty while the list is not loaded.
QString ListedName(Desk& desk, const char* list, const data::Value& id);
// A date without its time of day, in the locale's short form.
QString DateText(const data::Value& date);
// The media type as the media list shows it; a text of the user's own as it is.
QString MediaTypeText(const data::Value& media);

}  // namespace vex::client
