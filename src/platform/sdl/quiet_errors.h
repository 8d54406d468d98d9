// Standard error sent to nowhere for a while: the libraries behind SDL write their own complaints
// there while they look for a device (a screenful from ALSA on a machine without sound, a line
// from Wayland's library where no session runs); the player gets the game's one line instead.
#pragma once

class QuietErrors {
public:
    // From here on standard error goes to /dev/null.
    QuietErrors();
    // Standard error is back where it was.
    ~QuietErrors();
    QuietErrors(const QuietErrors&) = delete;
    QuietErrors& operator=(const QuietErrors&) = delete;

private:
    int saved_ = -1;
};
