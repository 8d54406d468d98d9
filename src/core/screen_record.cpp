// The program-wide screen record (render opens the mode and fills it).
#include "core/screen_record.h"

Screen screen;
