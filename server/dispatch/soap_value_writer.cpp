/*
 * Writes values as child elements of one element, with all writers of a message sharing a
 * WriteContext. Scalars go through Add as an element with xsi:type and text, and null objects
 * become an element with xsi:nil. A struct or array gets an href element in place, and its content
 * goes into a new element appended to context.body and numbered from next_id. A fresh writer over
 * that element takes the fields or items, so nested objects also end up as flat siblings under the
 * Body.
 */
#include "server/dispatch/soap_value_writer.h"

#include <string>

#include "platform/rpc/array.h"
#include "platform/rpc/errors.h"
#include "server/dispatch/base64.h"
#include "server/dispatch/soap_date_time.h"

namespace vex::dispatch::soap {
namespace {

std::string Qualified(const char* prefix, std::string_view name) {
  return std::string(prefix) + ":" + std::string(name);
}

}  // namespace

pugi::xml_node SoapValueWriter::Add(std::string_view name, std::string_view type,
                                    std::string_view text) {
  pugi::xml_node value = element_.append_child(std::string(name).c_str());
  value.append_attribute("xsi:type").set_value(std::string(type).c_str());
  // Empty text adds no text node, so an empty string is written as an empty element, which reads
  // back as empty text.
  if (!text.empty()) value.append_child(pugi::node_pcdata).set_value(text.data(), text.size());
  return value;
}

// Returns true once it has written the nil element, so the caller stops there.
bool SoapValueWriter::AddNilUnless(std::string_view name, const void* value) {
  if (value != nullptr) return false;
  element_.append_child(std::string(name).c_str()).append_attribute("xsi:nil").set_value("true");
  return true;
}

pugi::xml_node SoapValueWriter::AddMultiRef(std::string_view name, std::string_view class_name) {
  // Ids count up across the whole message, so every object written gets its own element, even the
  // same object written twice: the first is #1, the next #2.
  std::string id = std::to_string(context_.next_id++);
  element_.append_child(std::string(name).c_str())
      .append_attribute("href")
      .set_value(("#" + id).c_str());
  std::string qualified = Qualified(kTypesPrefix, class_name);
  // Appended to the Body, not to this element. The target's name and its xsi:type are both the
  // class name qualified with kTypesPrefix.
  pugi::xml_node target = context_.body.append_child(qualified.c_str());
  target.append_attribute("id").set_value(id.c_str());
  target.append_attribute("xsi:type").set_value(qualified.c_str());
  return target;
}

void SoapValueWriter::WriteInteger(std::string_view name, std::int32_t value) {
  Add(name, "xsd:int", std::to_string(value));
}

void SoapValueWriter::WriteInt64(std::string_view name, std::int64_t value) {
  Add(name, "xsd:long", std::to_string(value));
}

void SoapValueWriter::WriteBoolean(std::string_view name, bool value) {
  Add(name, "xsd:boolean", value ? "true" : "false");
}

void SoapValueWriter::WriteDateTime(std::string_view name, double value) {
  Add(name, "xsd:dateTime", FormatDateTime(value));
}

void SoapValueWriter::WriteString(std::string_view name, std::string_view value) {
  Add(name, "xsd:string", value);
}

void SoapValueWriter::WriteEnum(std::string_view name, std::uint8_t ordinal,
                                const rpc::EnumInfo& info) {
  std::string_view value_name = info.NameOf(ordinal);
  // An empty name means the ordinal has no value in the enum. It would not read back, so it raises
  // instead.
  if (value_name.empty())
    throw rpc::StreamError("Invalid ordinal " + std::to_string(ordinal) + " for " +
                           std::string(info.name));
  Add(name, Qualified(kTypesPrefix, info.name), value_name);
}

void SoapValueWriter::WriteBinary(std::string_view name, const rpc::Binary* value) {
  if (AddNilUnless(name, value)) return;
  Add(name, "xsd:base64Binary", EncodeBase64(value->data));
}

void SoapValueWriter::WriteStruct(std::string_view name, const rpc::StructBase* value) {
  if (AddNilUnless(name, value)) return;
  // Type() gives the object's own class, so a subclass is written under its name, which ReadStruct
  // accepts where the base class is declared.
  SoapValueWriter fields(AddMultiRef(name, value->Type().name), context_);
  value->WriteFields(fields);
}

void SoapValueWriter::WriteArray(std::string_view name, const rpc::ArrayBase* value) {
  if (AddNilUnless(name, value)) return;
  // Items keep the names WriteElements gives them; the reader takes them in order whatever those
  // names are.
  SoapValueWriter items(AddMultiRef(name, value->Type().name), context_);
  value->WriteElements(items);
}

}  // namespace vex::dispatch::soap
