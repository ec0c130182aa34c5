/*
 * Parses address text with GMime into a list that a unique_ptr releases with g_object_unref, then
 * walks the mailboxes in order, descending into groups. The single-address readers stop at the
 * first mailbox; MailboxAddresses collects them all. Mailbox pointers belong to the list, so the
 * list must outlive every use of them.
 */
#include "server/support/mail_address.h"

#include <gmime/gmime.h>

#include <memory>

#include "platform/mail/gmime_init.h"
#include "vex/lib/text.h"

namespace vex {
namespace {

using AddressList = std::unique_ptr<InternetAddressList, decltype(&g_object_unref)>;

AddressList ParsedList(std::string_view text) {
  mail::InitGMime();  // the one initialisation: two threads must never run g_mime_init at once
  // The C parser needs NUL-terminated text, which a string_view does not guarantee.
  const std::string terminated(text);
  // The list may be null for text that does not parse; EachMailbox treats null as empty.
  return AddressList(internet_address_list_parse(nullptr, terminated.c_str()), &g_object_unref);
}

// Calls `visit` with each mailbox of the list, looking into groups ("Team: a@b, c@d;") too, until
// it returns false.
template <typename Visit>
bool EachMailbox(InternetAddressList* list, Visit&& visit) {
  if (!list) return true;
  for (int i = 0; i < internet_address_list_length(list); ++i) {
    auto* address = internet_address_list_get_address(list, i);
    // A false result from inside a group also stops the walk of the outer list.
    const bool go_on = INTERNET_ADDRESS_IS_MAILBOX(address)
                           ? visit(INTERNET_ADDRESS_MAILBOX(address))
                           : EachMailbox(internet_address_group_get_members(INTERNET_ADDRESS_GROUP(address)), visit);
    if (!go_on) return false;
  }
  return true;
}

std::string AddressOf(InternetAddressMailbox* mailbox) {
  const char* address = internet_address_mailbox_get_addr(mailbox);
  // A mailbox without an address gives an empty string.
  return std::string(lib::Trim(address ? address : ""));
}

// The list is handed back through the caller's holder so that the returned mailbox, which the list
// owns, stays valid after this call.
InternetAddressMailbox* FirstMailbox(std::string_view text, AddressList& list) {
  list = ParsedList(text);
  InternetAddressMailbox* first = nullptr;
  EachMailbox(list.get(), [&](InternetAddressMailbox* mailbox) {
    first = mailbox;
    return false;
  });
  return first;
}

}  // namespace

std::string ExtractEmailAddress(std::string_view text) {
  AddressList list(nullptr, &g_object_unref);
  InternetAddressMailbox* mailbox = FirstMailbox(text, list);
  return mailbox ? AddressOf(mailbox) : std::string();
}

std::string ExtractEmailName(std::string_view text) {
  AddressList list(nullptr, &g_object_unref);
  InternetAddressMailbox* mailbox = FirstMailbox(text, list);
  const char* name = mailbox ? internet_address_get_name(INTERNET_ADDRESS(mailbox)) : nullptr;
  // The display name is returned untrimmed, unlike the address, and a missing mailbox or name
  // gives "".
  return name ? name : "";
}

std::vector<std::string> MailboxAddresses(std::string_view text) {
  std::vector<std::string> addresses;
  const AddressList list = ParsedList(text);
  EachMailbox(list.get(), [&](InternetAddressMailbox* mailbox) {
    std::string address = AddressOf(mailbox);
    // Mailboxes whose trimmed address is empty are left out.
    if (!address.empty()) addresses.push_back(std::move(address));
    return true;
  });
  return addresses;
}

// The whole address is lowered, the part before "@" included, so "AbC" and "abc" fold alike;
// letters outside ASCII are left unchanged.
std::string FoldedAddress(std::string_view address) { return lib::LowerAscii(address); }

}  // namespace vex
