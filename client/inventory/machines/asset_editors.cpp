/*
 * Builds editors bound to a row through a RowBinder. The asset-tag editor is a text box with a
 * button that asks the server for a free tag. The financial rows of a form end with a link that
 * fills in the exchange rate when the currency changes. The organisation lookups offer to create
 * an organisation from a typed name and hint at that while their list is empty.
 * KeepDefaultExchange hands a row's rate back to the desk's lookups as the currency's default.
 */
#include "client/inventory/machines/asset_editors.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "client/shell/lists/desk_lookups.h"
#include "client/shell/windows/busy_action.h"
#include "client/shell/windows/date_box.h"

namespace vex::client {

// binder, desk and prompts are captured by reference in the click handler, so they must outlive
// the returned widget.
QWidget* AssetTagEditor(RowBinder& binder, Desk& desk, Prompts& prompts, contract::TAssetTagType kind,
                        std::function<std::int32_t()> item_id) {
  auto* box = new QWidget;
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  QLineEdit* tag = binder.Text("Tag");
  auto* ask = new QToolButton;
  ask->setObjectName("btnTag");
  ask->setText("...");
  layout->addWidget(tag);
  layout->addWidget(ask);
  QObject::connect(ask, &QToolButton::clicked, tag, [&binder, &desk, &prompts, kind, item_id, tag] {
    RunShowingErrors(prompts, [&] {
      prompts.SetStatus(Text("Machines", "Requesting asset tag from server"));
      // item_id is called at click time, so the id used is the record's id at that moment.
      const std::int32_t id = item_id();
      // A negative id is sent as its magnitude, so -12 is sent as 12.
      const std::string free = desk.access.Service().GetAssetTag(kind, id < 0 ? -id : id);
      prompts.SetStatus({});
      tag->setText(QString::fromStdString(free));
      // Both the box and the row are set, so the tag shows at once and is saved with the record.
      binder.Write("Tag", data::Value(free));
      return true;
    });
    // Cleared again in case the call stopped before its own clearing.
    prompts.SetStatus({});
  });
  return box;
}

// The rows are added in this order, then Currency is linked to ExchangeRate.
void AddFinancialEditors(QFormLayout* form, RowBinder& binder, Captions& captions, Desk& desk) {
  form->addRow(captions.Label(QT_TRANSLATE_NOOP("Machines", "Vendor")),
               OrganizationEditor(binder, desk, "VendorId", contract::TOrganizationFilter::ogtVendor));
  form->addRow(captions.Label(QT_TRANSLATE_NOOP("Machines", "Order Number")), binder.Text("OrderNumber"));
  form->addRow(captions.Label(QT_TRANSLATE_NOOP("Machines", "Date Acquired")), binder.Date("DateAcquired"));
  form->addRow(captions.Label(QT_TRANSLATE_NOOP("Machines", "Payment Type")),
               binder.ValueList("PaymentType", "cxPaymentType"));
  form->addRow(captions.Label(QT_TRANSLATE_NOOP("Machines", "Payment Amount")), binder.Number("Cost"));
  form->addRow(captions.Label(QT_TRANSLATE_NOOP("Machines", "Currency")),
               binder.TextList("Currency", desk.lists.List("refCurrencies"), "Abbreviation"));
  form->addRow(captions.Label(QT_TRANSLATE_NOOP("Machines", "Exchange Rate")), binder.Number("ExchangeRate"));
  form->addRow(captions.Label(QT_TRANSLATE_NOOP("Machines", "Termination Date")), binder.Date("TerminationDate"));
  form->addRow(captions.Label(QT_TRANSLATE_NOOP("Machines", "Salvage Value")), binder.Number("SalvageValue"));
  form->addRow(captions.Label(QT_TRANSLATE_NOOP("Machines", "Depreciation Method")),
               binder.Suggested("DepreciationMethod", "cxDepreciationMethod"));
  form->addRow(captions.Label(QT_TRANSLATE_NOOP("Machines", "Depreciation Rate (%)")),
               binder.Number("DepreciationRate"));
  form->addRow(captions.Label(QT_TRANSLATE_NOOP("Machines", "Warranty Expiration")), binder.Date("WarrantyExpires"));
  form->addRow(captions.Label(QT_TRANSLATE_NOOP("Machines", "Warranty Details")), binder.Text("WarrantyDetails"));
  FollowCurrencyRate(binder, desk);
}

namespace {

// While no organisation is of the box's kind, the box says how one comes: a name typed in it is
// offered to be added. The hint follows the list's rows and the language.
class EmptyListHint : public QObject {
 public:
  // Parented to the box, so it is deleted with it. The three model signals cover a full reload and
  // rows added or removed.
  EmptyListHint(QComboBox& box, const char* hint) : QObject(&box), box_(box), hint_(hint) {
    const QAbstractItemModel* rows = box.model();
    connect(rows, &QAbstractItemModel::modelReset, this, &EmptyListHint::Show);
    connect(rows, &QAbstractItemModel::rowsInserted, this, &EmptyListHint::Show);
    connect(rows, &QAbstractItemModel::rowsRemoved, this, &EmptyListHint::Show);
    box.installEventFilter(this);
    Show();
  }

 protected:
  // Returns false so that the box still gets every event, the language change included.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::LanguageChange) Show();
    return false;
  }

 private:
  void Show() {
    // The box must be editable, because the placeholder goes into its lineEdit().
    box_.lineEdit()->setPlaceholderText(box_.model()->rowCount() == 0 ? Text("Machines", hint_) : QString());
  }

  QComboBox& box_;
  // A translation key that Show translates each time it runs, so the text follows the current
  // language.
  const char* hint_;
};

}  // namespace

QComboBox* OrganizationEditor(RowBinder& binder, Desk& desk, const char* field, contract::TOrganizationFilter kind) {
  using Kind = contract::TOrganizationFilter;
  struct KindList {
    const char* list;
    const char* empty;
  };
  // Any kind other than site, vendor or service provider falls through to the publishers list and
  // its hint.
  const KindList shown =
      kind == Kind::ogtSite
          ? KindList{"refSites", QT_TRANSLATE_NOOP("Machines", "No organization is a managed site yet: type a name to add one")}
      : kind == Kind::ogtVendor
          ? KindList{"refVendors", QT_TRANSLATE_NOOP("Machines", "No organization is a vendor yet: type a name to add one")}
      : kind == Kind::ogtServiceProvider
          ? KindList{"refServicors",
                     QT_TRANSLATE_NOOP("Machines", "No organization is a service provider yet: type a name to add one")}
          : KindList{"refPublishers",
                     QT_TRANSLATE_NOOP("Machines", "No organization is a publisher yet: type a name to add one")};
  // A name typed that is not in the list goes to the callback. The callback writes an id only when
  // AskCreateOrganization returns one.
  QComboBox* box = binder.Lookup(field, desk.lists.List(shown.list), "Id", "Description", nullptr,
                                 [&binder, &desk, field, kind](const std::string& name) {
                                   if (const auto id = desk.services.AskCreateOrganization(name, kind))
                                     binder.Write(field, data::Value(*id));
                                 });
  // Not leaked: the hint parents itself to the box.
  new EmptyListHint(*box, shown.empty);
  return box;
}

void FollowCurrencyRate(RowBinder& binder, Desk& desk) {
  // A null currency changes nothing, and a currency without a default rate leaves the rate as
  // typed. Show refreshes the editors so the filled-in rate appears.
  binder.OnChange("Currency", [&binder, &desk] {
    const data::Value currency = binder.Source().Get("Currency");
    if (currency.IsNull()) return;
    if (const auto rate = DeskLookups(desk.lists).DefaultExchange(currency.AsString())) {
      binder.Write("ExchangeRate", *rate);
      binder.Show();
    }
  });
}

void KeepDefaultExchange(Desk& desk, const RowSource& row) {
  const data::Value currency = row.Get("Currency");
  if (currency.IsNull()) return;
  // The row's rate is passed as it stands, null included, as the default for its currency. A row
  // without a currency stores nothing.
  DeskLookups(desk.lists).SetDefaultExchange(currency.AsString(), row.Get("ExchangeRate"));
}

}  // namespace vex::client
