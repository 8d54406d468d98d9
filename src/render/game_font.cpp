// The program-wide game font (filled by the pack loader, drawn by the bitmap text).
#include "render/game_font.h"

GameFont gameFont;
