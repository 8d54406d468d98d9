/*
 * Holds the one program-wide GameContext, whose image pointers start out null.
 */
#include "render/game_context.h"

GameContext gameContext;
