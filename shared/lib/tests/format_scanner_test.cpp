/*
 * Tests Sscanf, which walks format tokens from NextFormatToken and fills typed targets passed as
 * ScanTarget. It returns how many fields were assigned. Scanning stops at the first mismatch or
 * bad value. A bad token after parsing has started ends the scan quietly, while NextFormatToken on
 * its own throws ScanError. Too few targets throw ScanError, and a target of the wrong type throws
 * std::invalid_argument.
 */
#include "vex/lib/format_scanner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "case_name.h"

#include "format_token.h"
#include "vex/lib/number_text.h"

namespace vex::lib {
namespace {

// One target of each type, so that a table row can name the one its conversion fills.
enum class Slot { Int32, Int16, Int64, UInt32, Double, Money, String, Chars };

// Holds one zeroed target of each type, so a row whose scan fails can expect the initial value.
struct Targets {
  std::int32_t int32 = 0;
  std::int16_t int16 = 0;
  std::int64_t int64 = 0;
  std::uint32_t uint32 = 0;
  double real = 0;
  Currency money;
  std::string string;
  char chars[4] = {};

  // Wraps the chosen member as a ScanTarget for Sscanf.
  ScanTarget For(Slot slot) {
    switch (slot) {
      case Slot::Int32: return &int32;
      case Slot::Int16: return &int16;
      case Slot::Int64: return &int64;
      case Slot::UInt32: return &uint32;
      case Slot::Double: return &real;
      case Slot::Money: return &money;
      case Slot::String: return &string;
      // Passes only 3 of the 4 chars, so chars[3] stays NUL and Text can read the buffer as a C
      // string.
      case Slot::Chars: return std::span<char>(chars, 3);
    }
    return {};
  }

  // Renders the chosen target as text for comparison with the row's value.
  std::string Text(Slot slot) const {
    switch (slot) {
      case Slot::Int32: return std::to_string(int32);
      case Slot::Int16: return std::to_string(int16);
      case Slot::Int64: return std::to_string(int64);
      case Slot::UInt32: return std::to_string(uint32);
      case Slot::Double: return FormatDouble(real);
      // Money is compared by its scaled integer: -12 is stored as -120000.
      case Slot::Money: return std::to_string(money.scaled);
      case Slot::String: return string;
      case Slot::Chars: return chars;
    }
    return {};
  }
};

struct ConversionCase {
  const char* name;
  const char* format;
  const char* data;
  Slot slot;
  int count;
  const char* value;  // the target's value afterwards
};

class ConversionTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ConversionTest, ReadsTheField) {
  Targets targets;
  // The count is the number of assigned fields, not the number of characters read.
  EXPECT_EQ(Sscanf(GetParam().data, GetParam().format, targets.For(GetParam().slot)), GetParam().count);
  EXPECT_EQ(targets.Text(GetParam().slot), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConversionTest,
    ::testing::Values(
        ConversionCase{"Integer", "%d", "  -42", Slot::Int32, 1, "-42"},
        ConversionCase{"IntegerOverflowEndsTheScan", "%d", "2147483648", Slot::Int32, 0, "0"},
        ConversionCase{"LoneMinusEndsTheScan", "%d", "-", Slot::Int32, 0, "0"},
        ConversionCase{"WidthLimitsTheField", "%2d", "12345", Slot::Int32, 1, "12"},
        ConversionCase{"Short", "%h", "-32768", Slot::Int16, 1, "-32768"},
        ConversionCase{"ShortOutOfRangeCountsButStaysUnset", "%h", "40000", Slot::Int16, 1, "0"},
        ConversionCase{"Int64", "%i", "9000000000", Slot::Int64, 1, "9000000000"},
        ConversionCase{"UnsignedKeepsTheLow32Bits", "%u", "4294967297", Slot::UInt32, 1, "1"},
        ConversionCase{"UnsignedTakesNoMinus", "%u", "-1", Slot::UInt32, 0, "0"},
        ConversionCase{"Float", "%f", "+1.5e2", Slot::Double, 1, "150"},
        ConversionCase{"FloatStopsAtAComma", "%g", "1,5", Slot::Double, 1, "1"},
        ConversionCase{"Money", "%m", "-12", Slot::Money, 1, "-120000"},
        ConversionCase{"HexWithPrefix", "%x", "0x1F", Slot::Int32, 1, "31"},
        ConversionCase{"HexWithoutPrefix", "%x", "ff", Slot::Int32, 1, "255"},
        ConversionCase{"HexSignBit", "%x", "FFFFFFFF", Slot::Int32, 1, "-1"},
        ConversionCase{"PointerDollar", "%p", "$10", Slot::Int32, 1, "16"},
        ConversionCase{"PointerDecimal", "%p", "10", Slot::Int32, 1, "10"},
        ConversionCase{"String", "%s", "  hello world", Slot::String, 1, "hello"},
        ConversionCase{"TabIsNoWhiteSpace", "%s", "a\tb c", Slot::String, 1, "a\tb"},
        ConversionCase{"Set", "%[a-c]", "abcd", Slot::String, 1, "abc"},
        ConversionCase{"NegatedSet", "%[^,]", "x y,z", Slot::String, 1, "x y"},
        ConversionCase{"BracketFirstInSet", "%[]a]", "]a]b", Slot::String, 1, "]a]"},
        ConversionCase{"EscapedBracketInSet", "%[a\\]]", "a]b", Slot::String, 1, "a]"},
        ConversionCase{"SetReadAsCharacters", "%[0-9]c", "123", Slot::Chars, 1, "1"},
        ConversionCase{"CharacterKeepsWhiteSpace", "%c", " x", Slot::Chars, 1, " "},
        ConversionCase{"CharacterWidth", "%3c", "abcdef", Slot::Chars, 1, "abc"},
        ConversionCase{"CharacterWidthBeyondTheBuffer", "%9c", "abcdef", Slot::Chars, 1, "abc"},
        ConversionCase{"Percent", "%% %d", "%% 5", Slot::Int32, 1, "5"},
        ConversionCase{"PercentMismatch", "%% %d", "%x 5", Slot::Int32, 0, "0"},
        ConversionCase{"BadLetterEndsQuietly", "%q%d", "5", Slot::Int32, 0, "0"},
        ConversionCase{"BadTokenAfterAField", "%d%", "7", Slot::Int32, 1, "7"},
        ConversionCase{"BadSetEndsQuietly", "%[c-a]", "b", Slot::String, 0, ""}),
    CaseName());

struct ScannedAddressCase {
  const char* name;
  const char* data;
  int count;
  std::array<int, 4> parts;  // -1: not assigned
};

class DottedFormatTest : public ::testing::TestWithParam<ScannedAddressCase> {};

TEST_P(DottedFormatTest, CountsTheAssignedFields) {
  // -1 marks the parts that Sscanf did not write.
  std::array<int, 4> parts{-1, -1, -1, -1};
  EXPECT_EQ(Sscanf(GetParam().data, "%d.%d.%d.%d", &parts[0], &parts[1], &parts[2], &parts[3]), GetParam().count);
  EXPECT_EQ(parts, GetParam().parts);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DottedFormatTest,
    ::testing::Values(ScannedAddressCase{"Complete", "192.168.0.1", 4, {192, 168, 0, 1}},
                    ScannedAddressCase{"ThreeParts", "192.168.0", 3, {192, 168, 0, -1}},
                    ScannedAddressCase{"WhiteSpaceBeforeFieldsAndLiterals", " 10 . 20.30.40", 4, {10, 20, 30, 40}},
                    ScannedAddressCase{"LiteralMismatch", "1x2", 1, {1, -1, -1, -1}},
                    ScannedAddressCase{"EmptyData", "", 0, {-1, -1, -1, -1}}),
    CaseName());

TEST(Sscanf, StarReadsWithoutAssigning) {
  std::int32_t value = 0;
  // The star skips assigning, so 5 is read and dropped, and value receives 6.
  EXPECT_EQ(Sscanf("5.6", "%*d.%d", &value), 1);
  EXPECT_EQ(value, 6);
}

TEST(Sscanf, TooFewTargetsRaise) {
  std::int32_t value = 0;
  EXPECT_THAT([&value] { Sscanf("1 2", "%d %d", &value); },
              ::testing::ThrowsMessage<ScanError>(::testing::StrEq("Insufficent pointers for format specifiers!")));
  // The first field was assigned before the missing target was found.
  EXPECT_EQ(value, 1);
}

TEST(Sscanf, TargetOfTheWrongTypeRaises) {
  double value = 0;
  // %d needs an integer target, so a double target is refused.
  EXPECT_THROW(Sscanf("1", "%d", &value), std::invalid_argument);
}

struct BadTokenCase {
  const char* name;
  const char* format;
  const char* message;
};

class BadFormatTokenTest : public ::testing::TestWithParam<BadTokenCase> {};

TEST_P(BadFormatTokenTest, Raises) {
  // NextFormatToken reads the format from position; here every row's format throws at position 0.
  std::size_t position = 0;
  EXPECT_THAT([&position] { NextFormatToken(GetParam().format, position); },
              ::testing::ThrowsMessage<ScanError>(::testing::StrEq(GetParam().message)));
}

INSTANTIATE_TEST_SUITE_P(Cases, BadFormatTokenTest,
                         ::testing::Values(BadTokenCase{"LonePercent", "%", "Bad format string"},
                                         BadTokenCase{"WidthAtTheEnd", "%5", "Bad format string"},
                                         BadTokenCase{"UnclosedSet", "%[abc", "Bad format string"},
                                         BadTokenCase{"EscapeAtTheEnd", "%[a\\", "Bad format string"},
                                         BadTokenCase{"UnknownLetter", "%q", "Bad format string"},
                                         BadTokenCase{"PercentWithWidth", "%5%", "Bad format string"},
                                         BadTokenCase{"PercentWithStar", "%*%", "Bad format string"},
                                         BadTokenCase{"WidthTooLarge", "%99999999999999999999999d", "Bad format string"},
                                         BadTokenCase{"FallingRange", "%[c-a]", "BAD SET : c-a"}),
                         CaseName());

TEST(FormatToken, WidthAndStarInAnyOrder) {
  std::size_t position = 0;
  // Digits around the star combine into width 12; the star clears assign, and position ends after
  // the "d", at 5.
  const FormatToken token = NextFormatToken("%1*2d.", position);
  EXPECT_EQ(token.kind, ConversionKind::Integer);
  EXPECT_EQ(token.width, 12u);
  EXPECT_FALSE(token.assign);
  EXPECT_EQ(position, 5u);
}

TEST(FormatToken, WhiteSpaceRunIsOneToken) {
  std::size_t position = 1;
  // Starting at 1, the run of blank, CR, LF and backspace ends before the "y", at 5.
  const FormatToken token = NextFormatToken("x \r\n\by", position);
  EXPECT_EQ(token.kind, ConversionKind::WhiteSpace);
  EXPECT_EQ(position, 5u);
}

}  // namespace
}  // namespace vex::lib
