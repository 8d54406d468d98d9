// The program-wide session, the cab's pose and the frame's traffic count.
#include "shell/session_state.h"

SessionState session;
Pose cab;
int32_t trafficCount = 0;
