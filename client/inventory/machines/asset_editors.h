// Editors that machines and their components share: the asset tag with its button asking the
// server for a free tag, the site, and the purchase and depreciation editors, whose vendor box offers to
// create a vendor it does not list and whose currency box brings the currency's default rate.
#pragma once

#include <functional>

#include "client/inventory/machines/row_binder.h"
#include "client/shell/lists/desk.h"
#include "client/shell/windows/captions.h"

class QFormLayout;
class QWidget;

namespace vex::client {

// The "Tag" box; the button takes the id of the item (a new item's temporary id counts without
// its sign).
QWidget* AssetTagEditor(RowBinder& binder, Desk& desk, Prompts& prompts, contract::TAssetTagType kind,
                        std::function<std::int32_t()> item_id);

// The site of the field, from the desk's sites; a typed name of no listed site offers to create it.
QWidget* SiteEditor(RowBinder& binder, Desk& desk, const char* field);

void AddFinancialEditors(QFormLayout* form, RowBinder& binder, Captions& captions, Desk& desk);

// The currency of the row keeps the row's exchange rate as its default (before a save).
void KeepDefaultExchange(Desk& desk, const RowSource& row);

}  // namespace vex::client
