// Outside text (a command-line argument, a line of a settings file) as a terminal can show it.
#pragma once
#include <string>
#include <string_view>

// The text between single quotes as a terminal can show it: control characters and bytes that
// are no text escaped as \n, \t, \r or \xHH, a quote or backslash inside escaped, and a long one
// cut, followed by "..." and its length, so that the line stays one short line.
std::string quotedForTerminal(std::string_view text);
