/*
 * Builds the software list from the subkeys of the Uninstall key. Each subkey with a DisplayName
 * becomes an item, except names starting "InstallShield_". Subkeys flagged as Windows Installer
 * products are held back and searched by packed product code under the Installer key, whose
 * InstallProperties then supply the item. Products not found there fall back to their Uninstall
 * values. A stop request between keys, or after the search, returns no list at all.
 */
#include "vex/sysinfo/software_inventory.h"

#include <algorithm>

#include "text_util.h"
#include "vex/lib/audit_texts.h"
#include "vex/lib/text.h"

namespace vex::sysinfo {
namespace {

std::string JoinKey(std::string_view parent, std::string_view child) {
  return std::string(parent) + "\\" + std::string(child);
}

SoftwareItem ItemFrom(const ValueRow& values, std::string_view wmiId, bool isMsi, std::string version) {
  SoftwareItem item;
  item.isMsi = isMsi;
  // The id is trimmed; for Installer items it is the product key's full registry path.
  item.wmiId = std::string(lib::Trim(wmiId));
  item.description = values.Text("DisplayName");
  item.specificVersion = std::move(version);
  item.installDate = lib::FormatInstallDate(values.Text("InstallDate"));
  item.publisher = values.Text("Publisher");
  item.helpLink = values.Text("HelpLink");
  item.productId = values.Text("ProductID");
  item.regOwner = values.Text("RegOwner");
  item.regCompany = values.Text("RegCompany");
  return item;
}

// An Uninstall key's DisplayVersion counts whatever its type; an Installer key's only as text.
SoftwareItem UninstallItem(const ValueRow& values, std::string_view keyName, bool isMsi) {
  return ItemFrom(values, keyName, isMsi, values.Text("DisplayVersion"));
}

SoftwareItem InstallerItem(const ValueRow& values, std::string_view keyPath) {
  const Value* version = values.Find("DisplayVersion");
  // A DisplayVersion of any type other than text gives an empty version.
  const auto* text = version ? version->Get<std::string>() : nullptr;
  return ItemFrom(values, keyPath, true, text ? std::string(lib::Trim(*text)) : std::string());
}

bool IsWindowsInstallerProduct(const ValueRow& values) {
  const Value* flag = values.Find("WindowsInstaller");
  if (!flag) return false;
  const auto* dword = flag->Get<std::int32_t>();
  const auto* qword = flag->Get<std::int64_t>();
  // The flag counts only when it is 1 as a 32-bit or a 64-bit integer; any other type or value
  // does not.
  return (dword && *dword == 1) || (qword && *qword == 1);
}

struct PendingProduct {
  std::string packedCode;
  std::string uninstallKeyName;
  ValueRow uninstallValues;
  bool found = false;
};

// Walks the Installer tree for the packed codes; stops descending once every code is found and
// never enters the two largest subtrees, which hold no products.
class InstallerSearch {
public:
  InstallerSearch(RegistryReader& registry, std::vector<PendingProduct>& products)
      : registry_(registry), products_(products), left_(products.size()) {}

  std::vector<std::string> Run() {
    Find(std::string(kInstallerKey));
    return std::move(foundPaths_);
  }

private:
  void Find(const std::string& key) {
    // left_ is checked on entry and again before each subkey, so the depth-first walk ends once
    // the last code is found.
    if (left_ == 0) return;
    const std::vector<std::string> subkeys = registry_.Subkeys(key);
    // The found flag keeps each code from matching twice. Codes found under the same key are
    // appended in the reverse of their collected order.
    for (auto product = products_.rbegin(); product != products_.rend(); ++product) {
      if (product->found || !ContainsKey(subkeys, product->packedCode)) continue;
      product->found = true;
      --left_;
      foundPaths_.push_back(JoinKey(key, product->packedCode));
    }
    for (const std::string& subkey : subkeys) {
      if (left_ == 0) return;
      if (subkey != "Components" && subkey != "UpgradeCodes") Find(JoinKey(key, subkey));
    }
  }

  static bool ContainsKey(const std::vector<std::string>& keys, std::string_view name) {
    return std::any_of(keys.begin(), keys.end(), [&](const std::string& key) { return lib::SameText(key, name); });
  }

  RegistryReader& registry_;
  std::vector<PendingProduct>& products_;
  std::size_t left_;
  std::vector<std::string> foundPaths_;
};

void ReadInstallerProducts(RegistryReader& registry, std::vector<PendingProduct>& products,
                           std::vector<SoftwareItem>& items) {
  for (const std::string& path : InstallerSearch(registry, products).Run()) {
    const ValueRow values = registry.Values(JoinKey(path, "InstallProperties"));
    // A product found in the Installer tree whose InstallProperties DisplayName IsNull is left
    // out; it is marked found, so it gets no Uninstall fallback either.
    if (!values.IsNull("DisplayName")) items.push_back(InstallerItem(values, path));
  }
  // A product the Installer tree does not hold is still installed: keep what its Uninstall key says.
  for (const PendingProduct& product : products)
    if (!product.found) items.push_back(UninstallItem(product.uninstallValues, product.uninstallKeyName, true));
}

}  // namespace

std::optional<std::vector<SoftwareItem>> AuditSoftware(RegistryReader& registry,
                                                       const StopRequested& stopRequested) {
  const auto stopped = [&] { return stopRequested && stopRequested(); };
  std::vector<std::string> names = registry.Subkeys(kUninstallKey);
  // The stable sort keeps names that differ only by case in the order Subkeys gave; this order is
  // the order of the non-Installer items.
  std::stable_sort(names.begin(), names.end(), LessIgnoreCase{});

  std::vector<SoftwareItem> items;
  std::vector<PendingProduct> products;
  for (const std::string& name : names) {
    if (name.starts_with("InstallShield_")) continue;
    // A stop is checked before each key's values are read.
    if (stopped()) return std::nullopt;
    ValueRow values = registry.Values(JoinKey(kUninstallKey, name));
    if (values.IsNull("DisplayName")) continue;
    // The values are moved into the pending product and kept for the fallback in
    // ReadInstallerProducts.
    if (IsWindowsInstallerProduct(values))
      products.push_back({lib::PackedProductCode(name), name, std::move(values)});
    else
      items.push_back(UninstallItem(values, name, false));
  }
  // Installer items and fallbacks come after all plain Uninstall items.
  ReadInstallerProducts(registry, products, items);
  // The Installer search is not interrupted; a stop during it is only noticed here.
  if (stopped()) return std::nullopt;
  return items;
}

}  // namespace vex::sysinfo
