// The printed summary of a grid: its title, the columns shown in their order under their
// captions, and the rows of the page as the grid shows them (group rows across the width), with
// the date and time it was printed.
#pragma once

#include <QString>

namespace vex::client {

class ListGrid;

QString GridReport(const QString& title, const ListGrid& grid);

}  // namespace vex::client
