// The page's "Export saves" and "Import saves" (platform/saves_transfer.h does the work).
#pragma once

// Runs the import the page has handed over, if any, and tells the page how it went. Called on
// the game's own turn: a whole-file save waits for the browser's storage at its flush, and only
// the game's stack may wait, never a call the page makes into the program.
void webSavesTurn();
