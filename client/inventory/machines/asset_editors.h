// Editors that machines and their components share: the asset tag with its button asking the
// server for a free tag, and the purchase and depreciation editors, whose vendor box offers to
// create a vendor it does not list and whose currency box brings the currency's default rate.
#pragma once

#include <functional>

#include "client/inventory/machines/row_binder.h"
#include "client/shell/lists/desk.h"
#include "client/shell/windows/captions.h"

class QComboBox;
class QFormLayout;
class QWidget;

namespace vex::client {

// The "Tag" box; the button takes the id of the item (a new item's temporary id counts without
// its sign).
QWidget* AssetTagEditor(RowBinder& binder, Desk& desk, Prompts& prompts, contract::TAssetTagType kind,
                        std::function<std::int32_t()> item_id);

void AddFinancialEditors(QFormLayout* form, RowBinder& binder, Captions& captions, Desk& desk);

// The organisations of the kind (publishers, vendors, service providers or sites) from the desk's
// list; a typed name it does not list offers to create one.
QComboBox* OrganizationEditor(RowBinder& binder, Desk& desk, const char* field, contract::TOrganizationFilter kind);
// The currency the user chooses brings its default rate into "ExchangeRate"; shown values never do.
void FollowCurrencyRate(RowBinder& binder, Desk& desk);

// The currency of the row keeps the row's exchange rate as its default (before a save).
void KeepDefaultExchange(Desk& desk, const RowSource& row);

}  // namespace vex::client
