/*
 * Turns alert types into the texts shown to the user. The shared library gives each type's English
 * text for an item table, and that English text is then looked up as a key in the client's "Lists"
 * translations. The literal key list exists only so the translation tools collect those same
 * English texts. The alert-type column's filter choices use the same lookup, so they show the
 * texts its cells show, each paired with the condition that matches it.
 */
#include "client/shell/lists/audit_difference_texts.h"

#include "client/shell/session/prompts.h"
#include "vex/lib/inventory_texts.h"

namespace vex::client {

std::string AuditDifferenceText(int alert_type, std::string_view item_table) {
  const std::string english = lib::AlertTypeText(alert_type, item_table);
  // A type with no English text returns empty at once, so no translation lookup is made for it.
  if (english.empty()) return {};
  // The English text is the key; Text looks it up in the "Lists" context, and its result is
  // converted back to a std::string for the callers.
  return Text("Lists", english.c_str()).toStdString();
}

// Written out for the translation tools, which read only literal texts.
const std::vector<const char*>& AuditDifferenceKeys() {
  // Built once, on the first call, and kept for the program's life. QT_TRANSLATE_NOOP leaves each
  // literal unchanged and only marks it for extraction, so each literal must equal the library's
  // English text exactly or that text finds no translation.
  static const std::vector<const char*> kKeys = {
      QT_TRANSLATE_NOOP("Lists", "OK"),
      QT_TRANSLATE_NOOP("Lists", "New device detected"),
      QT_TRANSLATE_NOOP("Lists", "New disk detected"),
      QT_TRANSLATE_NOOP("Lists", "New network adapter detected"),
      QT_TRANSLATE_NOOP("Lists", "New processor detected"),
      QT_TRANSLATE_NOOP("Lists", "New video controller detected"),
      QT_TRANSLATE_NOOP("Lists", "New software detected"),
      QT_TRANSLATE_NOOP("Lists", "Missing device"),
      QT_TRANSLATE_NOOP("Lists", "Missing disk"),
      QT_TRANSLATE_NOOP("Lists", "Missing network adapter"),
      QT_TRANSLATE_NOOP("Lists", "Missing processor"),
      QT_TRANSLATE_NOOP("Lists", "Missing video controller"),
      QT_TRANSLATE_NOOP("Lists", "Missing software"),
      QT_TRANSLATE_NOOP("Lists", "Reminder"),
      QT_TRANSLATE_NOOP("Lists", "Primary bus type differs"),
      QT_TRANSLATE_NOOP("Lists", "Bios type differs"),
      QT_TRANSLATE_NOOP("Lists", "Bios version changed"),
      QT_TRANSLATE_NOOP("Lists", "Operating System differs"),
      QT_TRANSLATE_NOOP("Lists", "Operating System build number changed"),
      QT_TRANSLATE_NOOP("Lists", "Operating System service pack"),
      QT_TRANSLATE_NOOP("Lists", "Domain role changed"),
      QT_TRANSLATE_NOOP("Lists", "Registered user changed"),
      QT_TRANSLATE_NOOP("Lists", "Operating System product code differs"),
      QT_TRANSLATE_NOOP("Lists", "Operating System suite mask changed"),
      QT_TRANSLATE_NOOP("Lists", "Operating System version changed"),
      QT_TRANSLATE_NOOP("Lists", "Domain name changed"),
      QT_TRANSLATE_NOOP("Lists", "Domain participation changed"),
      QT_TRANSLATE_NOOP("Lists", "Physical memory changed"),
      QT_TRANSLATE_NOOP("Lists", "Disk interface type differs"),
      QT_TRANSLATE_NOOP("Lists", "Disk size differs"),
      QT_TRANSLATE_NOOP("Lists", "Video memory differs"),
      QT_TRANSLATE_NOOP("Lists", "Processor type differs"),
      QT_TRANSLATE_NOOP("Lists", "Processor clock speed differs"),
      QT_TRANSLATE_NOOP("Lists", "Processor revision number changed"),
      QT_TRANSLATE_NOOP("Lists", "Level 2 cache size changed"),
      QT_TRANSLATE_NOOP("Lists", "External clock speed changed"),
      QT_TRANSLATE_NOOP("Lists", "Processor architecture differs"),
      QT_TRANSLATE_NOOP("Lists", "Processor address width differs"),
      QT_TRANSLATE_NOOP("Lists", "Network adapter type differs"),
      QT_TRANSLATE_NOOP("Lists", "MAC address changed"),
      QT_TRANSLATE_NOOP("Lists", "Publisher changed"),
      QT_TRANSLATE_NOOP("Lists", "Product code differs"),
      QT_TRANSLATE_NOOP("Lists", "Registered to a different owner"),
      QT_TRANSLATE_NOOP("Lists", "Registered to a different company"),
      QT_TRANSLATE_NOOP("Lists", "Product help link changed"),
      QT_TRANSLATE_NOOP("Lists", "New software version detected"),
      QT_TRANSLATE_NOOP("Lists", "Serial number changed"),
      QT_TRANSLATE_NOOP("Lists", "A problem was found with the device configuration")};
  return kKeys;
}

ShownCodes AlertTypeShownCodes() {
  // The lambda is returned without being run, so the list, and with it each translated text, is
  // built anew each time the result is called, in the language current then.
  return [] {
    const auto type = [](int code) {
      return FilterNode::Condition("AlertType", data::FieldType::kInt32, FilterOperator::kEqual, {code});
    };
    // New and missing items of any kind, as the column's filter names them.
    std::vector<ShownCode> codes = {{Text("Lists", "New item"), type(1)},
                                    {Text("Lists", "Missing item"), type(2)}};
    for (const int code : lib::AlertTypeCodes()) {
      // A type that names no kind of item gets a single entry: its text with an empty table and a
      // bare type condition.
      if (!lib::AlertNamesItemKind(code)) {
        codes.push_back({QString::fromStdString(AuditDifferenceText(code, "")), type(code)});
        continue;
      }
      // A type that names a kind gets one entry per item table, matching both the type and that
      // ItemType; with three tables, one such code adds three entries, each with its own text.
      for (const std::string_view table : lib::AlertItemTables()) {
        codes.push_back({QString::fromStdString(AuditDifferenceText(code, table)),
                         FilterNode::Group(FilterJoin::kAnd, {type(code), FilterNode::Condition("ItemType", data::FieldType::kString, FilterOperator::kEqual,
                                                                                                {std::string(table)})})});
      }
    }
    return codes;
  };
}

}  // namespace vex::client
