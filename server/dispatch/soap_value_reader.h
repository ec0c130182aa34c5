// Reads the values of a SOAP rpc/encoded message by name: the children of one element (the
// operation element, a struct or an array). Objects and arrays may stand inline or in a
// multi-reference element that the value points at with href="#id"; a struct's class is
// its xsi:type. Every failure raises rpc::StreamError naming the value.
#pragma once

#include <pugixml.hpp>

#include <string>
#include <unordered_map>

#include "platform/rpc/class_registry.h"
#include "platform/rpc/reader_options.h"
#include "platform/rpc/value_reader.h"

namespace vex::dispatch::soap {

// What all readers of one message share.
struct ReadContext {
  const rpc::ClassRegistry& registry;
  const rpc::ReaderOptions& options;
  std::unordered_map<std::string, pugi::xml_node> multi_refs;  // by id
  int depth = 0;
  // The bytes values may still take when read: the message's size. Values read once never take
  // more; an element referred to again and again would make a message of kilobytes into
  // gigabytes of values.
  std::size_t unread = 0;
};

class SoapValueReader final : public rpc::ValueReader {
 public:
  // By name for parameters and struct fields; in order for array items, whatever their
  // element names.
  enum class Order { ByName, InOrder };

  // `element` and `context` must outlive the reader.
  SoapValueReader(pugi::xml_node element, ReadContext& context, Order order = Order::ByName)
      : element_(element), context_(context), order_(order) {}

  std::int32_t ReadInteger(std::string_view name) override;
  std::int64_t ReadInt64(std::string_view name) override;
  bool ReadBoolean(std::string_view name) override;
  double ReadDateTime(std::string_view name) override;
  std::string ReadString(std::string_view name) override;
  std::uint8_t ReadEnum(std::string_view name, const rpc::EnumInfo& info) override;
  std::unique_ptr<rpc::Binary> ReadBinary(std::string_view name) override;
  std::unique_ptr<rpc::StructBase> ReadStruct(std::string_view name,
                                              const rpc::TypeInfo& declared) override;
  std::unique_ptr<rpc::ArrayBase> ReadArray(std::string_view name,
                                            const rpc::TypeInfo& declared) override;
  // Whether Take would find the value; nothing is taken.
  bool HasValue(std::string_view name) override;

 private:
  // The next child element named `name`, searched from the child taken last and wrapping
  // around; in order, simply the next child element.
  pugi::xml_node Take(std::string_view name);
  bool Matches(pugi::xml_node node, std::string_view name) const;
  // Counts `bytes` of values read against what the message holds.
  void Spend(std::string_view name, std::size_t bytes);
  // The character data of the value named `name`, counted.
  std::string Text(std::string_view name);
  // The element that holds the content of the object named `name`: the multi-reference
  // element its value points at, or the value itself; a null node for an absent object.
  pugi::xml_node TakeObject(std::string_view name);
  template <typename Integer>
  Integer ReadNumber(std::string_view name);

  pugi::xml_node element_;
  pugi::xml_node last_taken_;
  ReadContext& context_;
  Order order_;
};

// Every element child of the Body with an "id" attribute, for href lookups.
void CollectMultiRefs(pugi::xml_node body, ReadContext& context);

}  // namespace vex::dispatch::soap
