// One character of UTF-8 text, read strictly: the separator, the messages and the window titles all
// take a text from outside (the system's settings, a layout, a file name) and must know where each
// character ends and which bytes start none.
#pragma once

#include <cstddef>
#include <string_view>

// The length in bytes of the UTF-8 character that begins `text`, with its code point in `code`; 0
// where none begins: a stray or missing continuation byte, an overlong form, a surrogate, a value
// beyond U+10FFFF, or an empty text.
std::size_t Utf8CharacterLength(std::string_view text, char32_t& code);
