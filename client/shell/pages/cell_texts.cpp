/*
 * Turns raw field values into the texts the list grids show. Dates become a time or a date in
 * short locale forms, and network status codes become messages, help pages and filter choices from
 * one table. Value-list columns read their texts from the shared editor lists. Each column helper
 * returns functions that the grid calls per row or when it builds its filter choices.
 */
#include "client/shell/pages/cell_texts.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>

#include "client/shell/pages/page_texts.h"
#include "client/shell/session/clock_format.h"
#include "client/shell/session/edit_repository.h"
#include "vex/sysinfo/wmi_error.h"

namespace vex::client {
namespace {

// Pairs a status code with its untranslated text; the text is translated only when shown.
struct StatusText {
  std::uint32_t code;
  const char* text;
};

// Codes 1 to 16 name the audit step that failed; the four HRESULTs what stopped the audit.
constexpr StatusText kStatusTexts[] = {
    {0, QT_TRANSLATE_NOOP("ListPages", "OK")},
    {1, QT_TRANSLATE_NOOP("ListPages", "Error inspecting MAC Address")},
    {2, QT_TRANSLATE_NOOP("ListPages", "Error inspecting Machine Name")},
    {3, QT_TRANSLATE_NOOP("ListPages", "Error inspecting Motherboard information")},
    {4, QT_TRANSLATE_NOOP("ListPages", "Error inspecting bios information")},
    {5, QT_TRANSLATE_NOOP("ListPages", "Error inspecting system information")},
    {6, QT_TRANSLATE_NOOP("ListPages", "Error inspecting operating system details")},
    {7, QT_TRANSLATE_NOOP("ListPages", "Error inspecting PNP devices")},
    {8, QT_TRANSLATE_NOOP("ListPages", "Error inspecting CPU information")},
    {9, QT_TRANSLATE_NOOP("ListPages", "Error inspecting network adapters")},
    {10, QT_TRANSLATE_NOOP("ListPages", "Error inspecting video controllers")},
    {11, QT_TRANSLATE_NOOP("ListPages", "Error inspecting slot configuration")},
    {12, QT_TRANSLATE_NOOP("ListPages", "Error inspecting disk information")},
    {13, QT_TRANSLATE_NOOP("ListPages", "Error inspecting devices")},
    {14, QT_TRANSLATE_NOOP("ListPages", "Error inspecting user account information")},
    {15, QT_TRANSLATE_NOOP("ListPages", "Error inspecting system enclosure information")},
    {97, QT_TRANSLATE_NOOP("ListPages", "Unknown")},
    {98, QT_TRANSLATE_NOOP("ListPages", "Audit Error")},
    {99, QT_TRANSLATE_NOOP("ListPages", "Unknown Error")},
    {100, QT_TRANSLATE_NOOP("ListPages", "Disconnected")},
    {0x80040154, QT_TRANSLATE_NOOP("ListPages", "WMI not installed")},
    {0x80041010, QT_TRANSLATE_NOOP("ListPages", "WMI not installed")},
    {0x80041003, QT_TRANSLATE_NOOP("ListPages", "Access Denied")},
    {0x80070005, QT_TRANSLATE_NOOP("ListPages", "Access Denied")},
    {0x80041008, QT_TRANSLATE_NOOP("ListPages", "Invalid credentials")},
    {0x800706BA, QT_TRANSLATE_NOOP("ListPages", "RPC Server Unavailable")},
};
// Step 16 is absent from the table, so its text is returned before the table is searched, and it
// gets no filter choice.
constexpr std::uint32_t kSerialNumberStep = 16;  // its text is not translated

bool HasOwnPage(std::uint32_t code) {
  // Every code from 1 to 100 has its own help page, even one missing from the table, such as 50.
  // Code 0 falls outside both tests, so it gets the general page.
  if (code >= 1 && code <= 100) return true;
  for (const StatusText& status : kStatusTexts)
    if (status.code == code && code > 100) return true;
  return false;
}

}  // namespace

QString ListDateText(const data::Value& value) {
  if (value.IsNull()) return {};
  const QDateTime when = ToQVariant(value).toDateTime();
  // A value from today shows only its time; any other day shows only its date.
  if (when.date() == QDate::currentDate()) return QLocale().toString(when.time(), QLocale::ShortFormat);
  return QLocale().toString(when.date(), ShortDateFormat());
}

QString NetworkStatusText(std::uint32_t code) {
  if (code == kSerialNumberStep) return QStringLiteral("Error inspecting serial number");
  for (const StatusText& status : kStatusTexts)
    if (status.code == code) return ListPagesText(status.text);
  // A code missing from the table is shown as "WMI Error" followed by the text sysinfo gives for
  // that HRESULT.
  return ListPagesText(QT_TRANSLATE_NOOP("ListPages", "WMI Error")) + " " +
         QString::fromStdString(sysinfo::WmiErrorText(sysinfo::HResult(code)));
}

QString NetworkStatusPage(std::uint32_t code) {
  if (HasOwnPage(code)) return ListPagesText(QT_TRANSLATE_NOOP("ListPages", "https://www.example.org/vex/netstatus/")) + QString::number(code) + ".htm";
  return ListPagesText(QT_TRANSLATE_NOOP("ListPages", "https://www.example.org/vex/netstatus/wmierror.htm"));
}

std::optional<std::uint32_t> NetworkStatusCode(const data::Value& value) {
  if (value.IsNull()) return std::nullopt;
  // A non-integer value reads as 0 ("OK"). A negative integer wraps to 32 bits, so -2147217405
  // becomes 0x80041003.
  return static_cast<std::uint32_t>(value.IsInteger() ? value.AsInt64() : 0);
}

CellText ValueListText(const char* field, const char* list) {
  const EditList& values = EditRepositoryItem(list);
  // The list is looked up once, when the function is made; each row then converts its value
  // through that same list.
  return [field, &values](const GridRow& row) { return EditText(values, ToQVariant(row[field])); };
}

ShownCodes ValueListCodes(const char* field, const char* list) {
  const EditList& values = EditRepositoryItem(list);
  return [field, &values] {
    std::vector<ShownCode> codes;
    for (const EditValue& entry : values.values) {
      // Entries with a null value or an empty text are not offered as filter choices.
      if (entry.value.isNull() || *entry.text == '\0') continue;
      const bool is_text = entry.value.typeId() == QMetaType::QString;
      // A string value is compared as a string, and any other value as an int32.
      const lib::Variant code = is_text ? lib::Variant(entry.value.toString().toStdString()) : lib::Variant(entry.value.toInt());
      codes.push_back({EditText(values, entry.value),
                       FilterNode::Condition(field, is_text ? data::FieldType::kString : data::FieldType::kInt32, FilterOperator::kEqual, {code})});
    }
    return codes;
  };
}

GridColumn ValueListColumn(const char* field, const char* caption, ColumnUse use, const char* list) {
  return {field, caption, use, ValueListText(field, list), {}, ValueListCodes(field, list)};
}

ShownCodes NetworkStatusCodes(const char* field) {
  return [field] {
    std::vector<ShownCode> codes;
    // The column holds an HRESULT as a signed integer.
    for (const StatusText& status : kStatusTexts) {
      codes.push_back({NetworkStatusText(status.code),
                       FilterNode::Condition(field, data::FieldType::kInt32, FilterOperator::kEqual, {static_cast<std::int32_t>(status.code)})});
    }
    return codes;
  };
}

CellText ListDate(const char* field) {
  return [field](const GridRow& row) { return ListDateText(row[field]); };
}

GridColumn CountColumn(const char* field, const char* caption, ColumnUse use, const char* null_as) {
  CellText text = [field, null_as](const GridRow& row) {
    // The fallback field is read only when the main field is null and a fallback name was given;
    // for example, a null field with a fallback holding 5 shows "5".
    const data::Value& value = row[field].IsNull() && null_as != nullptr ? row[null_as] : row[field];
    // A null or non-integer value shows "0".
    return QString::number(value.IsInteger() ? value.AsInt64() : 0);
  };
  // number marks the column as numeric, which the header describes as right-aligned.
  return {.field = field, .caption = caption, .use = use, .text = std::move(text), .number = true};
}

}  // namespace vex::client
