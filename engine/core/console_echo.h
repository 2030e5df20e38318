#pragma once
// How the console's echo shows a line's rich-text tags: as written, stripped, or as ANSI styles.
// <b>, <i>, <color=#RRGGBB>, <color=#RRGGBBAA> and <color=name> (optionally quoted) are understood, nested
// in any order. A tag counts only when it pairs with its opening or closing partner in the same line;
// an unknown, malformed or unpaired tag stays as text, so nothing around it is lost.
//
//   FormatEcho("<b>hi</b>\n", EchoStyle::Plain)   == "hi\n"       // the line's own newline is kept once
//   FormatEcho("<b>hi</b>", EchoStyle::Ansi)      == "\x1b[1mhi\x1b[0m\n"
//   console.SetEchoStyle(TerminalEchoStyle(stdout), TerminalEchoStyle(stderr));
#include <cstdio>
#include <string>
#include <string_view>

namespace engine {

enum class EchoStyle { Verbatim, Plain, Ansi };

// `text` as one echoed line: translated per `style`, ending in exactly one newline (a text that already
// ends in one, tags after it aside, gets no second).
std::string FormatEcho(std::string_view text, EchoStyle style);

// Ansi on a terminal unless NO_COLOR is set to a non-empty value; Plain otherwise.
EchoStyle ChooseEchoStyle(bool terminal, const char* noColor);
// ChooseEchoStyle for `stream` and this process's NO_COLOR.
EchoStyle TerminalEchoStyle(std::FILE* stream);

}  // namespace engine
