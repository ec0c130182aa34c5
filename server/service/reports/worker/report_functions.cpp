/*
 * Builds the named script functions a report template may call while it runs. They cover lookups
 * of the current user and of the items the user owns or shares, code-to-text tables and
 * translations of those texts, spans between two moments, and unit formatting of numbers. Each
 * function takes the engine's ScriptArgs and returns a ScriptArgs. Typed arguments are read
 * through helpers that throw std::invalid_argument when a parameter is missing or of the wrong
 * kind. ReportFunctions binds the caller's TUser and the run's connection into the closures that
 * need them.
 */
#include "server/service/reports/worker/report_functions.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "platform/report/value_format.h"
#include "platform/rpc/value_writer.h"
#include "server/support/contract_texts.h"
#include "vex/lib/inventory_texts.h"
#include "vex/lib/it_unit_helper.h"
#include "vex/lib/text.h"

namespace vex::service {

namespace {

using report::ScriptArgs;
using report::ScriptValue;

// Arguments are zero-based. A template that passes too few gets "Not enough parameters" rather
// than an out-of-range read.
const ScriptValue& Arg(const ScriptArgs& args, std::size_t index) {
  if (index >= args.size()) throw std::invalid_argument("Not enough parameters");
  return args[index];
}

// An integer, a number or a numeric text is accepted; a boolean or any other kind is refused.
std::int64_t IntArg(const ScriptArgs& args, std::size_t index) {
  const ScriptValue& v = Arg(args, index);
  if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
  // A number is truncated toward zero, so 2.9 gives 2 and -2.9 gives -2.
  if (const auto* d = std::get_if<double>(&v)) return static_cast<std::int64_t>(*d);
  // std::stoll reads a leading integer and throws std::invalid_argument when the text does not
  // start with one.
  if (const auto* s = std::get_if<std::string>(&v)) return std::stoll(*s);
  throw std::invalid_argument("An integer parameter was expected");
}

std::string TextArg(const ScriptArgs& args, std::size_t index) { return report::ScriptText(Arg(args, index)); }

// A moment as a date-time text of a row, or a date-time number in days.
double DateArg(const ScriptArgs& args, std::size_t index) {
  const ScriptValue& v = Arg(args, index);
  // A text is read as a row's date-time cell. A number is taken as days already, with no
  // conversion.
  if (const auto* s = std::get_if<std::string>(&v)) return report::ReadCellDateTime(*s).value;
  if (const auto* d = std::get_if<double>(&v)) return *d;
  if (const auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
  throw std::invalid_argument("A date-time parameter was expected");
}

constexpr std::int64_t kMillisecondsPerMinute = 60'000;
constexpr std::int64_t kMillisecondsPerHour = 60 * kMillisecondsPerMinute;
constexpr std::int64_t kMillisecondsPerDay = 24 * kMillisecondsPerHour;

// The absolute span in whole milliseconds, the precision of a date-time: every unit is cut from
// this one total, so 2 days never read as 1.99999 and no unit rounds apart from the others.
std::int64_t SpanMilliseconds(const ScriptArgs& args) {
  const double span = std::fabs(DateArg(args, 0) - DateArg(args, 1)) * static_cast<double>(kMillisecondsPerDay);
  // The negated test also refuses NaN, which a plain span >= 9e18 would let through. The bound
  // keeps llround inside the range of std::int64_t.
  if (!(span < 9e18)) throw std::overflow_error("Integer overflow");
  // Example: moments 1.5 days apart give 129,600,000 ms. DaysBetween then yields 1 and
  // HoursBetween yields 36.
  return std::llround(span);
}

template <std::size_t N>
report::ScriptFunction CodeText(const std::pair<int, const char*> (&texts)[N], const char* other = "") {
  return [&texts, other](const ScriptArgs& args) {
    std::int64_t code = IntArg(args, 0);
    for (const auto& [value, text] : texts)
      if (value == code) return ScriptArgs{std::string(text)};
    return ScriptArgs{std::string(other)};
  };
}

// The text the system gives a software asset's code (its type, licence or payment type).
report::ScriptFunction InventoryText(std::string (*text)(int)) {
  return [text](const ScriptArgs& args) {
    const std::int64_t code = IntArg(args, 0);
    // A code outside the range of int gives empty text instead of being narrowed into a different
    // code.
    const bool fits = code >= std::numeric_limits<int>::min() && code <= std::numeric_limits<int>::max();
    return ScriptArgs{fits ? text(static_cast<int>(code)) : std::string()};
  };
}

constexpr std::pair<int, const char*> kAccessLevels[] = {{0, "Full"}, {1, "Read Only"}, {2, "None"}};
// Code 3 is absent, so TaskPriorityString(3) falls back to the "Normal" default ReportFunctions
// gives it. The same holds for message priority 2.
constexpr std::pair<int, const char*> kTaskPriorities[] = {{0, "Urgent"}, {1, "Very High"}, {2, "High"},
                                                           {4, "Low"},    {5, "Very Low"},  {6, "Whenever"}};
constexpr std::pair<int, const char*> kMessagePriorities[] = {{0, "Highest"}, {1, "High"}, {3, "Low"}, {4, "Lowest"}};
constexpr std::pair<int, const char*> kMessageStatuses[] = {{0, "Unread"}, {1, "Read"},      {2, "Sent"},  {3, "Queued"},
                                                            {4, "Forwarded"}, {5, "Replied"}, {6, "Resent"}};
constexpr std::pair<int, const char*> kArchitectures[] = {{0, "x86"}, {1, "MIPS"}, {2, "Alpha"}, {3, "PowerPC"}, {6, "ia64"}};
constexpr std::pair<int, const char*> kComponentAlertLevels[] = {{0, "Same as machine"}, {2, "Ignore"}};
constexpr std::pair<int, const char*> kMachineAlertLevels[] = {{0, "Notify"}, {1, "Alert"}, {2, "Ignore"}};
constexpr std::pair<int, const char*> kProcessorTypes[] = {{1, "Other"},          {2, "Unknown"},       {3, "Central Processor"},
                                                           {4, "Math Processor"}, {5, "DSP Processor"}, {6, "Video Processor"}};
constexpr std::pair<int, const char*> kAlertStatuses[] = {{0, "OK"}, {1, "Alert"}, {2, "Not Audited"}};
constexpr std::pair<int, const char*> kNetworkTypes[] = {{0, "Domain"}, {1, "Subnet"}};
// The machine's domain role as audited: standalone and member workstations, standalone and
// member servers, backup and primary domain controllers.
constexpr std::pair<int, const char*> kDomainRoles[] = {{0, "Workstation"}, {1, "Workstation"},       {2, "Server"},
                                                        {3, "Server"},      {4, "Domain Controller"}, {5, "Domain Controller"}};

// One English text with its translations. An empty translation means the language has none.
struct Phrase {
  const char* english;
  const char* french;
  const char* german;
};

// The texts the functions above produce, in French and, where there is one, German.
constexpr Phrase kPhrases[] = {
    {"Full", "Complet", "Voll"}, {"Read Only", "Lecture seule", "Nur Lesen"}, {"None", "Aucun", "Kein"},
    {"Urgent", "Urgent", "Dringend"}, {"Very High", "Très haute", "Sehr hoch"}, {"High", "Haute", "Hoch"},
    {"Normal", "Normale", "Normal"}, {"Low", "Basse", "Niedrig"}, {"Very Low", "Très basse", "Sehr niedrig"},
    {"Whenever", "Quand possible", ""}, {"Highest", "La plus haute", "Höchste"}, {"Lowest", "La plus basse", "Niedrigste"},
    {"Unread", "Non lu", "Ungelesen"}, {"Read", "Lu", "Gelesen"}, {"Sent", "Envoyé", "Gesendet"},
    {"Queued", "En attente", ""}, {"Forwarded", "Transféré", "Weitergeleitet"}, {"Replied", "Répondu", "Beantwortet"},
    {"Resent", "Renvoyé", ""}, {"Same as machine", "Comme la machine", ""}, {"Ignore", "Ignorer", "Ignorieren"},
    {"Notify", "Notifier", "Benachrichtigen"}, {"Alert", "Alerte", "Alarm"}, {"OK", "OK", "OK"},
    {"Not Audited", "Non audité", "Nicht geprüft"}, {"Other", "Autre", "Andere"}, {"Unknown", "Inconnu", "Unbekannt"},
    {"Central Processor", "Processeur central", "Zentralprozessor"}, {"Math Processor", "Coprocesseur mathématique", ""},
    {"DSP Processor", "Processeur DSP", ""}, {"Video Processor", "Processeur vidéo", ""},
    {"Generic PNP Device", "Périphérique PNP générique", ""}, {"Hard Disk", "Disque dur", "Festplatte"},
    {"Network Adapter", "Carte réseau", "Netzwerkkarte"}, {"Processor", "Processeur", "Prozessor"},
    {"Video Controller", "Contrôleur vidéo", "Grafikkarte"}, {"Domain", "Domaine", "Domäne"},
    {"Subnet", "Sous-réseau", "Subnetz"}, {"Workstation", "Station de travail", "Arbeitsstation"},
    {"Domain Controller", "Contrôleur de domaine", "Domänencontroller"}, {"Server", "Serveur", "Server"},
    {"User License", "Licence utilisateur", "Benutzerlizenz"}, {"Site License", "Licence site", "Standortlizenz"},
    {"Proprietary License", "Licence propriétaire", ""}, {"Freeware", "Gratuiciel", "Freeware"},
    {"License Only", "Licence seule", ""}, {"Media Only", "Support seul", ""},
    {"License and Media", "Licence et support", ""}, {"Maintenance Contract", "Contrat de maintenance", "Wartungsvertrag"},
    {"Flat", "Forfait", ""}, {"Weekly", "Hebdomadaire", ""}, {"Monthly", "Mensuel", "Monatlich"},
    {"Quarterly", "Trimestriel", "Vierteljährlich"}, {"Six Monthly", "Semestriel", "Halbjährlich"},
    {"Annually", "Annuel", "Jährlich"},
};

// The phrase to translate is the second argument; the first is not read. It is compared with
// lib::SameText against each English text. An unknown phrase, or one without a translation in that
// language, gives empty text.
report::ScriptFunction Speak(const char* Phrase::*language) {
  return [language](const ScriptArgs& args) {
    std::string phrase = TextArg(args, 1);
    for (const Phrase& p : kPhrases)
      if (lib::SameText(p.english, phrase)) return ScriptArgs{std::string(p.*language)};
    return ScriptArgs{std::string()};
  };
}

// Each call sets up its own lib::ITUnitHelper with a decimal base, the given scale and one unit
// text per power, so calls share no helper state. It then returns the helper's Text for the
// integer argument.
report::ScriptFunction Units(std::int32_t scale, std::array<const char*, 6> texts) {
  return [scale, texts](const ScriptArgs& args) {
    lib::ITUnitHelper helper;
    helper.SetBase(lib::BaseUnit::Decimal);
    helper.SetScale(scale);
    for (int p = 0; p < 6; ++p) helper.SetUnitText(static_cast<lib::Power>(p), texts[static_cast<std::size_t>(p)]);
    helper.SetRoundLimit(100);
    helper.SetAutoExponent(true);
    helper.SetIntValue(IntArg(args, 0));
    return ScriptArgs{helper.Text()};
  };
}

// One named field of the user as the contract writes it; the session token is not a property
// a report may read.
class PropertyReader : public rpc::ValueWriter {
 public:
  explicit PropertyReader(std::string name) : name_(std::move(name)) {}
  void WriteInteger(std::string_view n, std::int32_t v) override { Take(n, std::int64_t{v}); }
  void WriteInt64(std::string_view n, std::int64_t v) override { Take(n, v); }
  void WriteBoolean(std::string_view n, bool v) override { Take(n, v); }
  void WriteDateTime(std::string_view n, double v) override { Take(n, v); }
  void WriteString(std::string_view n, std::string_view v) override {
    // The session token is never taken, so asking for AuthenticationCode ends in the "no property"
    // error, the same as an unknown name.
    if (!lib::SameText(n, "AuthenticationCode")) Take(n, std::string(v));
  }
  void WriteEnum(std::string_view n, std::uint8_t v, const rpc::EnumInfo&) override { Take(n, std::int64_t{v}); }
  // Binary, struct and array fields are never captured, so a property of those kinds is reported
  // as missing.
  void WriteBinary(std::string_view, const rpc::Binary*) override {}
  void WriteStruct(std::string_view, const rpc::StructBase*) override {}
  void WriteArray(std::string_view, const rpc::ArrayBase*) override {}

  // Set by the last field whose name matches; it stays empty when none does.
  std::optional<ScriptValue> value;

 private:
  void Take(std::string_view name, ScriptValue v) {
    if (lib::SameText(name, name_)) value = std::move(v);
  }
  std::string name_;
};

const contract::TUser& Caller(const contract::TUser* user) {
  if (!user) throw std::runtime_error("The report has no current user");
  return *user;
}

// The item kinds whose rows have owners and group shares.
constexpr std::string_view kOwnedItemTables[] = {"qmAppointments", "qmArticles", "qmContacts", "qmFolders",
                                                 "qmHelpcalls", "qmMessages", "qmMiscellany", "qmNetworks",
                                                 "qmOrganizations", "qmProjects", "qmTasks"};

// The item type is the second argument. It must match one of the owned item tables, compared with
// lib::SameText. The list's own spelling, not the caller's text, goes into the statement, so only
// those eleven names can ever appear in it.
ScriptArgs UserItems(const contract::TUser* caller, data::Connection& db, const ScriptArgs& args) {
  std::string type = TextArg(args, 1);
  auto table = std::find_if(std::begin(kOwnedItemTables), std::end(kOwnedItemTables),
                            [&](std::string_view t) { return lib::SameText(t, type); });
  if (table == std::end(kOwnedItemTables)) throw std::invalid_argument(lib::Quoted(type) + " is not an item type");
  std::int32_t user = Caller(caller).Id;
  // Ids the caller owns, plus ids shared with any group the caller belongs to. UNION drops an id
  // that arrives by both routes.
  data::QueryResult ids = db.Execute(
      "SELECT Id FROM " + std::string(*table) +
          " WHERE OwnerId = $1 UNION SELECT gi.ItemId FROM qmGroupItems gi JOIN qmGroupUsers gu ON gu.GroupId = gi.GroupId "
          "WHERE gu.UserId = $1 AND gi.ItemType = $2",
      {user, std::string(*table)});
  std::string list;
  // Ids are joined with commas, such as "3,7,12". No rows give empty text.
  for (int r = 0; r < ids.RowCount(); ++r) list += (r ? "," : "") + std::string(ids.Text(r, 0));
  return {list};
}

}  // namespace

report::ScriptFunctions ReportFunctions(const contract::TUser* user, data::Connection& db) {
  // The closures keep the user pointer and a pointer to db, so both must outlive the returned
  // functions. A null user throws only when a function that reads the user is called.
  data::Connection* connection = &db;
  return {
      {"CurrentUserId", [user](const ScriptArgs&) { return ScriptArgs{std::int64_t{Caller(user).Id}}; }},
      {"GetUserItems", [user, connection](const ScriptArgs& args) { return UserItems(user, *connection, args); }},
      {"GetUserProperty",
       [user](const ScriptArgs& args) {
         std::string name = TextArg(args, 1);
         // An empty name gives empty text without looking at the user.
         if (name.empty()) return ScriptArgs{std::string()};
         PropertyReader reader(name);
         Caller(user).WriteFields(reader);
         // A name no field matches is an error for the template, not an empty value.
         if (!reader.value) throw std::invalid_argument("The user has no property " + lib::Quoted(name));
         return ScriptArgs{*reader.value};
       }},
      {"ModuleCodeToStr",
       [](const ScriptArgs& args) {
         std::int64_t code = IntArg(args, 0);
         // Codes outside 0 to 255 give a fixed text instead of being cast into the enum.
         if (code < 0 || code > 255) return ScriptArgs{std::string("Invalid module code")};
         return ScriptArgs{ModuleCodeToStr(static_cast<contract::TModuleCode>(code))};
       }},
      {"SpeakFrench", Speak(&Phrase::french)},
      {"SpeakGerman", Speak(&Phrase::german)},
      {"DaysBetween",
       [](const ScriptArgs& args) {
         // Whole days, cut down. Unlike hours and minutes, the day count is also capped at the
         // std::int32_t maximum.
         std::int64_t days = SpanMilliseconds(args) / kMillisecondsPerDay;
         if (days > std::numeric_limits<std::int32_t>::max()) throw std::overflow_error("Integer overflow");
         return ScriptArgs{days};
       }},
      {"HoursBetween", [](const ScriptArgs& args) { return ScriptArgs{SpanMilliseconds(args) / kMillisecondsPerHour}; }},
      {"MinutesBetween",
       [](const ScriptArgs& args) { return ScriptArgs{SpanMilliseconds(args) / kMillisecondsPerMinute}; }},
      {"TimeBetween",
       [](const ScriptArgs& args) {
         // Example: 1 day, 12 hours and 30 minutes is 131,400,000 ms. That splits into 1 day, then
         // 45,000,000 ms % one day / one hour = 12 hours, then the remainder of one hour / one
         // minute = 30 minutes.
         const std::int64_t span = SpanMilliseconds(args);
         return ScriptArgs{span / kMillisecondsPerDay, span % kMillisecondsPerDay / kMillisecondsPerHour,
                           span % kMillisecondsPerHour / kMillisecondsPerMinute};
       }},
      {"AccessLevelString", CodeText(kAccessLevels)},
      {"TaskPriorityString", CodeText(kTaskPriorities, "Normal")},
      {"MessagePriorityString", CodeText(kMessagePriorities, "Normal")},
      {"MessageStatusString", CodeText(kMessageStatuses)},
      {"ArchitectureString", CodeText(kArchitectures)},
      {"ComponentAlertLevelString", CodeText(kComponentAlertLevels)},
      {"DeviceTypeString",
       [](const ScriptArgs& args) {
         static constexpr std::pair<std::string_view, const char*> kDevices[] = {
             {"qmPNPDevices", "Generic PNP Device"}, {"qmDisks", "Hard Disk"}, {"qmNetworkAdapters", "Network Adapter"},
             {"qmProcessors", "Processor"}, {"qmVideoControllers", "Video Controller"}};
         std::string table = TextArg(args, 0);
         // The table name must match exactly, including case, unlike the phrase and item type
         // lookups.
         for (const auto& [name, text] : kDevices)
           if (name == table) return ScriptArgs{std::string(text)};
         return ScriptArgs{std::string()};
       }},
      {"MachineAlertLevelString", CodeText(kMachineAlertLevels)},
      {"ProcessorTypeString", CodeText(kProcessorTypes)},
      {"AlertStatusString", CodeText(kAlertStatuses)},
      {"AlertTypeString",
       [](const ScriptArgs& args) {
         // The first argument is narrowed to int and the second is passed as text.
         return ScriptArgs{lib::AlertTypeText(static_cast<int>(IntArg(args, 0)), TextArg(args, 1))};
       }},
      {"NetworkTypeString", CodeText(kNetworkTypes)},
      {"DomainRoleString", CodeText(kDomainRoles)},
      {"LicenseTypeString", InventoryText(lib::SoftwareLicenseTypeText)},
      {"AssetTypeString", InventoryText(lib::ContractTypeText)},
      {"PaymentTypeString", InventoryText(lib::BillingFrequencyText)},
      {"IntToClockSpeed", Units(1000000, {"Hz", "KHz", "MHz", "GHz", "THz", "PHz"})},
      {"IntToBytes", Units(1, {"Bytes", "KB", "MB", "GB", "TB", "PB"})},
  };
}

}  // namespace vex::service
