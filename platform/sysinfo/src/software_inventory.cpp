#include "vex/sysinfo/software_inventory.h"

#include <algorithm>

#include "text_util.h"
#include "vex/lib/audit_texts.h"
#include "vex/lib/text.h"

namespace vex::sysinfo {
namespace {

std::string joinKey(std::string_view parent, std::string_view child) {
  return std::string(parent) + "\\" + std::string(child);
}

SoftwareItem itemFrom(const ValueRow& values, std::string_view wmiId, bool isMsi, std::string version) {
  SoftwareItem item;
  item.isMsi = isMsi;
  item.wmiId = std::string(lib::Trim(wmiId));
  item.description = values.text("DisplayName");
  item.specificVersion = std::move(version);
  item.installDate = lib::FormatInstallDate(values.text("InstallDate"));
  item.publisher = values.text("Publisher");
  item.helpLink = values.text("HelpLink");
  item.productId = values.text("ProductID");
  item.regOwner = values.text("RegOwner");
  item.regCompany = values.text("RegCompany");
  return item;
}

// An Uninstall key's DisplayVersion counts whatever its type; an Installer key's only as text.
SoftwareItem uninstallItem(const ValueRow& values, std::string_view keyName, bool isMsi) {
  return itemFrom(values, keyName, isMsi, values.text("DisplayVersion"));
}

SoftwareItem installerItem(const ValueRow& values, std::string_view keyPath) {
  const Value* version = values.find("DisplayVersion");
  const auto* text = version ? version->Get<std::string>() : nullptr;
  return itemFrom(values, keyPath, true, text ? std::string(lib::Trim(*text)) : std::string());
}

bool isWindowsInstallerProduct(const ValueRow& values) {
  const Value* flag = values.find("WindowsInstaller");
  if (!flag) return false;
  const auto* dword = flag->Get<std::int32_t>();
  const auto* qword = flag->Get<std::int64_t>();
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

  std::vector<std::string> run() {
    find(std::string(kInstallerKey));
    return std::move(foundPaths_);
  }

private:
  void find(const std::string& key) {
    if (left_ == 0) return;
    const std::vector<std::string> subkeys = registry_.subkeys(key);
    for (auto product = products_.rbegin(); product != products_.rend(); ++product) {
      if (product->found || !containsKey(subkeys, product->packedCode)) continue;
      product->found = true;
      --left_;
      foundPaths_.push_back(joinKey(key, product->packedCode));
    }
    for (const std::string& subkey : subkeys) {
      if (left_ == 0) return;
      if (subkey != "Components" && subkey != "UpgradeCodes") find(joinKey(key, subkey));
    }
  }

  static bool containsKey(const std::vector<std::string>& keys, std::string_view name) {
    return std::any_of(keys.begin(), keys.end(), [&](const std::string& key) { return lib::SameText(key, name); });
  }

  RegistryReader& registry_;
  std::vector<PendingProduct>& products_;
  std::size_t left_;
  std::vector<std::string> foundPaths_;
};

void readInstallerProducts(RegistryReader& registry, std::vector<PendingProduct>& products,
                           std::vector<SoftwareItem>& items) {
  for (const std::string& path : InstallerSearch(registry, products).run()) {
    const ValueRow values = registry.values(joinKey(path, "InstallProperties"));
    if (!values.isNull("DisplayName")) items.push_back(installerItem(values, path));
  }
  // A product the Installer tree does not hold is still installed: keep what its Uninstall key says.
  for (const PendingProduct& product : products)
    if (!product.found) items.push_back(uninstallItem(product.uninstallValues, product.uninstallKeyName, true));
}

}  // namespace

std::optional<std::vector<SoftwareItem>> auditSoftware(RegistryReader& registry,
                                                       const StopRequested& stopRequested) {
  const auto stopped = [&] { return stopRequested && stopRequested(); };
  std::vector<std::string> names = registry.subkeys(kUninstallKey);
  std::stable_sort(names.begin(), names.end(), LessIgnoreCase{});

  std::vector<SoftwareItem> items;
  std::vector<PendingProduct> products;
  for (const std::string& name : names) {
    if (name.starts_with("InstallShield_")) continue;
    if (stopped()) return std::nullopt;
    ValueRow values = registry.values(joinKey(kUninstallKey, name));
    if (values.isNull("DisplayName")) continue;
    if (isWindowsInstallerProduct(values))
      products.push_back({lib::PackedProductCode(name), name, std::move(values)});
    else
      items.push_back(uninstallItem(values, name, false));
  }
  readInstallerProducts(registry, products, items);
  if (stopped()) return std::nullopt;
  return items;
}

}  // namespace vex::sysinfo
