// What `cabrolix --help` prints.
#pragma once

// The options, the files the game reads and writes, and the keys, as one text.
const char* helpText();
