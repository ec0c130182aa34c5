// The text of a stored number as grids and printouts show it.
#pragma once

#include <QString>
#include <string_view>

namespace vex::client {

// Whether the field holds an amount of money.
bool IsMoneyField(std::string_view field);
// A stored number in the locale's form, never in exponent form: money with the currency's two
// decimals, any other number (a rate) with every digit it holds.
QString NumberText(double value, bool money);

}  // namespace vex::client
