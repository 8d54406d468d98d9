#include "platform/sdl/texture_path_x11.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <vector>

namespace {

// Long past any frame a working server takes, short enough that a server which never answers
// costs one visible hitch before SDL's way takes over.
constexpr std::chrono::milliseconds kCompletionLimit{250};

} // namespace

struct X11Present {
    Display* display = nullptr; // our own connection: SDL's event loop never sees its events
    Window window = 0;
    Visual* visual = nullptr;
    int depth = 0;
    GC gc = nullptr;
    int completionType = 0;
    XImage* image = nullptr;
    XShmSegmentInfo segment{};
    // A put the server has not yet said it has read: the memory must not be drawn into.
    bool pending = false;
    // An error on our connection, or a word that never came: SDL's way from then on.
    bool failed = false;
    bool loseNext = false;
};

namespace {

// Xlib has one error handler for the whole program. Ours marks the connection an error belongs
// to as failed where it is one of ours, and hands every other connection's (SDL's) to the handler
// that was there before, so that an error of ours never ends the program.
std::vector<X11Present*>& ourConnections() {
    static std::vector<X11Present*> connections;
    return connections;
}

XErrorHandler& handlerBefore() {
    static XErrorHandler handler = nullptr;
    return handler;
}

int onXError(Display* display, XErrorEvent* error) {
    for (X11Present* present : ourConnections()) {
        if (present->display == display) {
            present->failed = true;
            return 0;
        }
    }
    return handlerBefore() != nullptr ? handlerBefore()(display, error) : 0;
}

void watchErrors(X11Present* present) {
    if (ourConnections().empty()) handlerBefore() = XSetErrorHandler(onXError);
    ourConnections().push_back(present);
}

void unwatchErrors(X11Present* present) {
    auto& connections = ourConnections();
    connections.erase(std::remove(connections.begin(), connections.end(), present), connections.end());
    if (!connections.empty()) return;
    // Put back the handler from before, unless someone has put in another since.
    XErrorHandler current = XSetErrorHandler(handlerBefore());
    if (current != onXError) XSetErrorHandler(current);
    handlerBefore() = nullptr;
}

// Takes whatever the server has sent, without waiting: one read of the connection (after sending
// anything queued), then the events it brought.
void takeEvents(X11Present& present) {
    for (int queued = XEventsQueued(present.display, QueuedAfterFlush); queued > 0; --queued) {
        XEvent event;
        XNextEvent(present.display, &event);
        if (event.type != present.completionType) continue;
        const auto& done = reinterpret_cast<const XShmCompletionEvent&>(event);
        // A word for an image already let go of (before a resize) frees nothing.
        if (done.shmseg == present.segment.shmseg) present.pending = false;
    }
}

// Waits until the last put has been read; false when an error came or the word did not.
bool awaitCompletion(X11Present& present) {
    takeEvents(present);
    const auto deadline = std::chrono::steady_clock::now() + kCompletionLimit;
    while (present.pending && !present.failed) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd connection{ConnectionNumber(present.display), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(left.count()));
        takeEvents(present);
    }
    return !present.failed;
}

void dropImage(X11Present& present) {
    if (present.image == nullptr) return;
    // The server takes the detach after any put still reading the memory; the segment itself
    // goes once both sides have let go (it was marked for removal when attached).
    XShmDetach(present.display, &present.segment);
    present.image->data = nullptr; // the memory is the segment's, not Xlib's to free
    XDestroyImage(present.image);
    present.image = nullptr;
    shmdt(present.segment.shmaddr);
    present.segment = XShmSegmentInfo{};
    present.pending = false;
}

bool makeImage(X11Present& present, int32_t width, int32_t height) {
    dropImage(present);
    if (width <= 0 || height <= 0) return false;
    // The image keeps a pointer to its segment's record: that is the one in present.
    XShmSegmentInfo& segment = present.segment;
    XImage* image = XShmCreateImage(present.display,
                                    present.visual,
                                    static_cast<unsigned>(present.depth),
                                    ZPixmap,
                                    nullptr,
                                    &segment,
                                    static_cast<unsigned>(width),
                                    static_cast<unsigned>(height));
    if (image == nullptr) return false;
    // Pixels written as 32-bit words of 0x..RRGGBB in this machine's byte order.
    const int nativeOrder = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    if (image->bits_per_pixel != 32 || image->byte_order != nativeOrder || image->bytes_per_line % 4 != 0) {
        XDestroyImage(image);
        return false;
    }
    const size_t bytes = static_cast<size_t>(image->bytes_per_line) * static_cast<size_t>(height);
    segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (segment.shmid < 0) {
        XDestroyImage(image);
        return false;
    }
    segment.shmaddr = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
    if (segment.shmaddr == reinterpret_cast<char*>(-1)) {
        shmctl(segment.shmid, IPC_RMID, nullptr);
        XDestroyImage(image);
        return false;
    }
    image->data = segment.shmaddr;
    segment.readOnly = True; // the server only ever reads it
    XShmAttach(present.display, &segment);
    // The one round trip of a new image: whether the server took the memory.
    XSync(present.display, False);
    shmctl(segment.shmid, IPC_RMID, nullptr);
    present.image = image;
    if (present.failed) {
        dropImage(present);
        return false;
    }
    return true;
}

// Whether the server reads the very memory we write: a server on another machine, or in another
// IPC namespace, may take a segment of its own that carries the same number without an error, and
// would show whatever that holds. Four pixels go through a small pixmap and are read back.
bool serverReadsOurMemory(X11Present& present) {
    constexpr std::array<uint32_t, 4> probe{0x123456u, 0xFEDCBAu, 0x00FF00u, 0xA5A55Au};
    if (present.image == nullptr || present.image->width < 4) return false;
    std::copy(probe.begin(), probe.end(), reinterpret_cast<uint32_t*>(present.image->data));
    const Pixmap pixmap = XCreatePixmap(present.display, present.window, 4, 1, static_cast<unsigned>(present.depth));
    XShmPutImage(present.display, pixmap, present.gc, present.image, 0, 0, 0, 0, 4, 1, False);
    XImage* back = XGetImage(present.display, pixmap, 0, 0, 4, 1, AllPlanes, ZPixmap);
    XFreePixmap(present.display, pixmap);
    XSync(present.display, False);
    bool same = back != nullptr && !present.failed;
    const unsigned long colour = present.visual->red_mask | present.visual->green_mask | present.visual->blue_mask;
    for (int x = 0; same && x < 4; ++x) same = (XGetPixel(back, x, 0) & colour) == probe[static_cast<size_t>(x)];
    if (back != nullptr) XDestroyImage(back);
    return same;
}

} // namespace

X11Present* openX11Present(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    Display* display = XOpenDisplay(XDisplayString(info.info.x11.display));
    if (display == nullptr) return nullptr;
    auto* present = new X11Present;
    present->display = display;
    present->window = info.info.x11.window;
    watchErrors(present);
    XWindowAttributes attributes{};
    bool usable = XShmQueryExtension(display) == True &&
                  XGetWindowAttributes(display, present->window, &attributes) != 0 && !present->failed;
    if (usable) {
        present->visual = attributes.visual;
        present->depth = attributes.depth;
        usable = (present->depth == 24 || present->depth == 32) && present->visual->red_mask == 0xFF0000u &&
                 present->visual->green_mask == 0x00FF00u && present->visual->blue_mask == 0x0000FFu;
    }
    if (usable) {
        present->gc = XCreateGC(display, present->window, 0, nullptr);
        present->completionType = XShmGetEventBase(display) + ShmCompletion;
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window, &width, &height);
        usable = makeImage(*present, width, height) && serverReadsOurMemory(*present);
    }
    if (!usable) {
        closeX11Present(present);
        return nullptr;
    }
    return present;
}

void closeX11Present(X11Present* present) {
    if (present == nullptr) return;
    dropImage(*present);
    if (present->gc != nullptr) XFreeGC(present->display, present->gc);
    // Closing sends the detach and waits for the server to have taken it.
    XCloseDisplay(present->display);
    unwatchErrors(present);
    delete present;
}

bool beginX11Frame(X11Present& present, int32_t width, int32_t height, X11Frame& frame) {
    if (present.failed) return false;
    const bool sameSize = present.image != nullptr && present.image->width == width && present.image->height == height;
    // A new image waits for nothing: the old one's puts are read before its detach.
    if (sameSize ? !awaitCompletion(present) : !makeImage(present, width, height)) {
        present.failed = true;
        return false;
    }
    frame.pixels = reinterpret_cast<uint32_t*>(present.image->data);
    frame.pitch = present.image->bytes_per_line / 4;
    frame.width = width;
    frame.height = height;
    return true;
}

bool putX11Frame(X11Present& present, int32_t x, int32_t y, int32_t width, int32_t height) {
    if (present.failed || present.image == nullptr) return false;
    const Bool askForWord = present.loseNext ? False : True;
    present.loseNext = false;
    XShmPutImage(present.display,
                 present.window,
                 present.gc,
                 present.image,
                 x,
                 y,
                 x,
                 y,
                 static_cast<unsigned>(width),
                 static_cast<unsigned>(height),
                 askForWord);
    XFlush(present.display);
    present.pending = true;
    return !present.failed;
}

void settleX11Present(X11Present& present) {
    if (!present.failed && !awaitCompletion(present)) present.failed = true;
}

bool x11PresentWorks(const X11Present& present) { return !present.failed; }

void loseNextX11Completion(X11Present& present) { present.loseNext = true; }
