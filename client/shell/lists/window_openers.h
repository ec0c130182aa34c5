// Record windows found by the kind of item they show, so that a list page, a New command or a
// reference opens a window without knowing its class: each window family registers its openers
// under the item type ("qmHelpcalls", "qmMachines"; spare parts under their device type,
// "qmDisks"), and a new window touches no list or main-window code. A kind without a window yet
// says so in a message. The main window's New commands ask Create of their list's kind (where a
// wizard chooses first, the family registers it: "qmPNPDevices" the part wizard, "qmContacts"
// the contact or organisation, "qmUsers", "qmNetworks" and "qmMachines" their wizards); its pages
// Open a row by its kind (a contact or user "qmContacts", an organisation "qmOrganizations").
// Beside the windows, a family answers two commands of its kind: a new item for a period (an
// appointment for a calendar slot) and the merge of several items into one the user chooses
// (organisations).
#pragma once

#include <QDateTime>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/shell/session/prompts.h"
#include "vexlib/types.h"

namespace vex::client {

// The item a new one is made for (a task for a help call): the reference it starts with.
struct ItemLink {
  std::string item_type;
  std::int32_t id = 0;
  std::string description;
  // Items it refers to as well (a component's machine).
  std::vector<ItemLink> also = {};
  // The item's customer, which a new help call takes; none while the type is empty.
  std::int32_t customer_id = 0;
  std::string customer_type = {};
};

// The references a new item starts with: the linked item, then those it names, each reciprocal.
std::unique_ptr<contract::TReferences> ReferencesOf(const ItemLink& about);

class WindowOpeners {
 public:
  struct Openers {
    std::function<void(std::int32_t id)> open = {};
    std::function<void()> create = {};
    std::function<void(const ItemLink& about)> create_for = {};
    std::function<void(const QDateTime& start, const QDateTime& end)> create_for_period = {};
    // Asks into which item the listed ones merge, merges them and reloads the lists that show them.
    std::function<void(const std::vector<std::int32_t>& ids)> merge = {};
    // Asks the user to choose one item of the kind (the machine that takes spare parts); none
    // when he cancels.
    std::function<std::optional<std::int32_t>()> pick = {};
  };

  explicit WindowOpeners(Prompts& prompts) : prompts_(prompts) {}

  // Adds the given openers of the kind; those left empty keep what was registered before.
  void Register(const std::string& item_type, Openers openers);

  bool CanOpen(const std::string& item_type) const;
  bool CanCreate(const std::string& item_type) const;

  void Open(const std::string& item_type, std::int32_t id) const;
  void Create(const std::string& item_type) const;
  void CreateFor(const std::string& item_type, const ItemLink& about) const;
  void CreateForPeriod(const std::string& item_type, const QDateTime& start, const QDateTime& end) const;
  void Merge(const std::string& item_type, const std::vector<std::int32_t>& ids) const;
  // None also when the kind has no picker, which is said in a message.
  std::optional<std::int32_t> Pick(const std::string& item_type) const;

 private:
  const Openers* Find(const std::string& item_type) const;
  // The kind's opener with the arguments, or the message that there is none.
  template <typename Opener, typename... Arguments>
  void Run(const std::string& item_type, Opener Openers::*opener, const Arguments&... arguments) const;
  void NotYet() const;

  Prompts& prompts_;
  std::map<std::string, Openers> openers_;
};

}  // namespace vex::client
