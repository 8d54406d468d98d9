// Frame presentation: the back buffer to the visible screen in one step.
#pragma once
#include "render/screen.h"

void presentFrame(Screen& target);
