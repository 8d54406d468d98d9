// Entry of the cabrolix program: everything happens in the game's main routine.
#include "shell/startup.h"

int main(int argc, char** argv) { return gameMain(argc, argv); }
