// The text console copied to the terminal the program was started from, in colour, so that the
// text screens stay readable after the window has closed.
#pragma once
#include <string>

// The console as terminal text: colours as ANSI escapes, the line-drawing characters in UTF-8,
// trailing blank rows left out.
std::string consoleAnsiText();
// Writes consoleAnsiText to standard output when that is a terminal; does nothing otherwise.
void echoConsoleToTerminal();
