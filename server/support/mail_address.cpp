#include "server/support/mail_address.h"

#include <gmime/gmime.h>

#include <memory>

#include "platform/mail/gmime_init.h"
#include "vex/lib/text.h"

namespace vex {
namespace {

struct FirstMailbox {
  std::string address;
  std::string name;
};

// The first mailbox of the text, looking into groups ("Team: a@b, c@d;") too.
InternetAddressMailbox* FirstMailboxOf(InternetAddressList* list) {
  if (!list) return nullptr;
  for (int i = 0; i < internet_address_list_length(list); ++i) {
    auto* address = internet_address_list_get_address(list, i);
    if (INTERNET_ADDRESS_IS_MAILBOX(address)) return INTERNET_ADDRESS_MAILBOX(address);
    if (auto* member = FirstMailboxOf(
            internet_address_group_get_members(INTERNET_ADDRESS_GROUP(address))))
      return member;
  }
  return nullptr;
}

FirstMailbox Parse(std::string_view text) {
  mail::InitGMime();  // the one initialisation: two threads must never run g_mime_init at once
  const std::string terminated(text);
  std::unique_ptr<InternetAddressList, decltype(&g_object_unref)> list(
      internet_address_list_parse(nullptr, terminated.c_str()), &g_object_unref);
  if (!list) return {};
  auto* mailbox = FirstMailboxOf(list.get());
  if (!mailbox) return {};
  const char* address = internet_address_mailbox_get_addr(mailbox);
  const char* name = internet_address_get_name(INTERNET_ADDRESS(mailbox));
  return {std::string(lib::Trim(address ? address : "")), name ? name : ""};
}

}  // namespace

std::string ExtractEmailAddress(std::string_view text) { return Parse(text).address; }

std::string ExtractEmailName(std::string_view text) { return Parse(text).name; }

std::vector<std::string_view> AddressWords(std::string_view text) {
  const auto apart = [](char c) { return kAddressSeparators.find(c) != std::string_view::npos; };
  std::vector<std::string_view> words;
  for (std::size_t at = 0; at < text.size();) {
    if (apart(text[at])) {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < text.size() && !apart(text[end])) ++end;
    const std::string_view word = text.substr(at, end - at);
    if (word.find('@') != std::string_view::npos) words.push_back(word);
    at = end;
  }
  return words;
}

}  // namespace vex
