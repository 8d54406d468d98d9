// Entry of the cabrolix program: the command line, then everything happens in the game's main routine.
#include <cstdio>

#include "app/help_text.h"
#include "platform/command_line.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
    const CommandLine line = parseCommandLine(argc, argv);
    switch (line.action) {
    case LaunchAction::Help: std::fputs(helpText(), stdout); return 0;
    case LaunchAction::Version: std::printf("cabrolix %s\n", CABROLIX_VERSION); return 0;
    case LaunchAction::Error: std::fprintf(stderr, "%s\n", line.error.c_str()); return 2;
    case LaunchAction::Play: break;
    }
    return gameMain(argc, argv);
}
