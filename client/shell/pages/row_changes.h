// Changes the pages' trees and calendar make on a list's rows, and rows of a list dragged onto a
// tree node (messages onto a folder, articles onto a category): the drop handler the trees call
// and the drag that the list's grid starts. A drag carries only the name of its list; the rows
// are the grid's selected ones when the drop comes.
#pragma once

#include <QMimeData>
#include <functional>
#include <vector>

#include "client/shell/lists/server_list.h"

class QDropEvent;

namespace vex::client {

class ListGrid;
class ListPage;

// The change made on the list's rows and sent in one update. Changes not yet sent are dropped
// first, and again when the server refuses, so the rows show as they are; false when the result
// check refused.
bool SendRowChanges(ServerList& list, const std::function<void(ListTableModel& rows)>& change);

// The rows' field set to the target (a message's FolderId, an article's CategoryId) and sent in
// one update (SendRowChanges).
bool MoveRows(ServerList& list, const std::vector<int>& rows, const char* field, std::int32_t target);

// The selected rows of the page's grid moved to the target under the status text (a text of the
// "ListPages" context), then its list reloads.
void MoveSelectedRows(ListPage& page, const char* field, std::int32_t target, const char* status);

// The list a drop carries rows of; empty when it carries none.
QString DraggedList(const QMimeData* data);

// Lets the grid's selected rows be dragged out of it; the grid owns the filter.
void EnableRowDrag(ListGrid& grid);

}  // namespace vex::client
