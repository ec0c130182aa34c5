// Text helpers: trimming, ASCII case, searching with word and case options, padding and small
// tests and cuts of names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vex::lib {

// Without leading and trailing characters of codes up to 32 (blanks and control characters).
std::string_view Trim(std::string_view text);

// Whether the text shows nothing, so that a name made of it is none: empty, or only characters
// that are blank (Unicode's white space: blanks, tabs, line breaks, U+00A0, U+1680, U+2000-U+200A,
// U+2028, U+2029, U+202F, U+205F, U+3000), control characters, or characters of no width of their
// own (the soft hyphen, the zero-width spaces and joiners, direction marks, U+FEFF and the Hangul
// fillers). Bytes that are not UTF-8 are shown, so they are no blank.
bool IsBlank(std::string_view text);

char UpperAscii(char c);
std::string UpperAscii(std::string_view text);
std::string LowerAscii(std::string_view text);

// Equal when ASCII letters are compared without regard to case.
bool SameText(std::string_view text1, std::string_view text2);

// The trimmed texts are equal ignoring the case of ASCII letters.
bool SameTrimmedText(std::string_view text1, std::string_view text2);

// Control characters and the blank.
bool IsWordBreak(char c);

enum SearchOptions : std::uint8_t {
  kSearchWholeWords = 1,
  kSearchIgnoreCase = 2,  // ASCII letters only
};

// 1-based byte position of the first occurrence of the pattern, 0 when absent. With whole words a
// hit counts only between word breaks or the ends of the text.
std::size_t SearchText(std::string_view pattern, std::string_view text, std::uint8_t options);

// The characters (UTF-8 code points) of the text, as a varchar column counts them.
std::size_t CharacterCount(std::string_view text);

// The text with `fill` put in front until it has `length` characters (UTF-8 code points).
std::string PadLeft(std::string_view text, std::size_t length, char fill);

// A caller's value as a message names it: in double quotes, at most its first kQuotedCharacters
// characters (UTF-8 code points, a byte that starts none counting as one) and "..." when there
// are more, so that a refusal never hands back the whole of what was sent.
inline constexpr std::size_t kQuotedCharacters = 40;
std::string Quoted(std::string_view value);
// The same without the quotes, for a message whose wording names the value bare, or cut after
// more characters (a log line).
std::string Shortened(std::string_view value, std::size_t characters = kQuotedCharacters);

// The text with each line break (CR, LF) and tab made a blank, for a text that must stay one line
// (a log line, a mail header) whatever it quotes.
std::string OneLine(std::string_view text);

// The trimmed text has an at sign after its first and before its last character.
bool IsEmailAddress(std::string_view text);

// The text without the prefix when it begins with it; an empty prefix never matches.
std::string_view StripPrefix(std::string_view text, std::string_view prefix);

// A machine name without a leading "\\".
std::string_view StripUNCPrefix(std::string_view name);

// The media type of a content type: the text before the first ";", at most 32 characters.
std::string_view GetMediaType(std::string_view contentType);

// The display name of a stored attachment file ("<message id>_<part>_<name>"): twice, everything up
// to and including the first "_" goes.
std::string_view StripAttachmentPrefix(std::string_view fileName);

}  // namespace vex::lib
