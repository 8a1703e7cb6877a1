#pragma once
// The text form of an initialisation-style settings file, as plain string operations.
//
// Lines end with "\n"; a "\r" at the end of a line is part of its line ending (CRLF
// files work, also when the final line has no "\n").
// - A section header is a line whose first non-blank character is '[' and that holds a
//   ']'; the name is the text between '[' and the first ']', without surrounding blanks.
// - A value line holds an '='; the key is the text before the first '=', the value the
//   text after it, both without surrounding blanks (spaces and tabs). A value enclosed
//   in a matching pair of double or single quotes loses the quotes.
// - Lines whose first non-blank character is ';' are comments. Every other line (blank,
//   no '=', a '[' without ']', value lines before the first header) carries no value.
// Section and key names match without regard to ASCII letter case. When a section or a
// key occurs more than once, the first value line for the key in any section of that
// name counts, in file order; writing changes that same line.
// Any byte, NUL included, is an ordinary character; nothing here fails on odd input.

#include <optional>
#include <string>
#include <string_view>

namespace settings::profile {

// The value of `key` in `section`, or nothing when the section or key is absent.
std::optional<std::string> findValue(std::string_view text, std::string_view section,
                                     std::string_view key);

// Whether section, key and value can be written so that they read back unchanged and
// add exactly one line: no line breaks or NULs, no blanks around names, a non-empty key
// that has no '=' and does not start like a header or comment, a section without ']'.
bool isStorable(std::string_view section, std::string_view key, std::string_view value);

// `text` with the key's value set. The key's first value line is replaced by
// "key=value" (its line ending kept); a missing key is added after the last non-blank
// line of the first section of that name; a missing section is appended at the end.
// Every other byte of `text` stays as it was. New line breaks follow the file's first
// line ending ("\r\n" or "\n"). The arguments must pass isStorable.
std::string withValue(std::string_view text, std::string_view section, std::string_view key,
                      std::string_view value);

// The number at the start of a value: optional blanks, an optional '+' or '-', then
// decimal digits up to the first other character. 0 when there are no digits; values
// beyond the 32-bit range saturate at its ends.
int leadingInt(std::string_view value);

}  // namespace settings::profile
