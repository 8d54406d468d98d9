// The text console copied to the terminal the program was started from, in colour, so that the
// text screens stay readable after the window has closed.
#pragma once
#include <string>

// The console as terminal text: colours as ANSI escapes, the line-drawing characters in UTF-8,
// trailing blank rows left out.
std::string consoleAnsiText();
// The console as plain lines: no colours, the line-drawing characters in UTF-8, blanks at the
// ends of rows and trailing blank rows left out.
std::string consolePlainText();
// Writes consoleAnsiText to standard output when that is a terminal; does nothing otherwise.
void echoConsoleToTerminal();
// Writes consolePlainText to standard error, unless that is the terminal echoConsoleToTerminal
// writes to (where it would stand twice).
void echoConsoleToErrors();
