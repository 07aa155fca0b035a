// SPDX-License-Identifier: GPL-2.0-or-later
// The window's timings measured from outside, as a player sees them: an X client of its own that
// presses keys through the X server (XTEST) and notes when the next drawing reaches the window
// there (DAMAGE), so that the game and its yardstick pay the same round trip.
// Usage:
//   gibbetry_x_frame_watch first-frame COMMAND [ARGUMENT]...
//     starts the command and prints "first frame: MS ms", from just before it was started to the
//     first drawing in a window it made; then ends it.
//   gibbetry_x_frame_watch keys WINDOW [--wait MS] KEY...
//     for each key (an X keysym name such as "e" or "Return"): waits until the window has drawn
//     nothing for MS milliseconds (300), presses and releases the key and prints "key to frame:
//     MS ms", from the press to the first drawing after it.
// XTEST and DAMAGE are loaded at run time (libXtst, libXdamage; Debian's libxtst6, libxdamage1),
// so that building needs no more than Xlib.
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Damage = XID;
constexpr int kDamageReportNonEmpty = 3;
constexpr int kDamageNotify = 0;

struct Extensions {
  Bool (*fake_key)(Display*, unsigned int keycode, Bool is_press, unsigned long delay) = nullptr;
  Bool (*damage_query)(Display*, int* event_base, int* error_base) = nullptr;
  Damage (*damage_create)(Display*, Drawable, int level) = nullptr;
  void (*damage_subtract)(Display*, Damage, XID repair, XID parts) = nullptr;
  int damage_event = 0;
};

template <typename Function>
bool Find(const char* library, const char* symbol, Function& function) {
  void* handle = dlopen(library, RTLD_NOW);
  if (handle) function = reinterpret_cast<Function>(dlsym(handle, symbol));
  if (!function) std::fprintf(stderr, "gibbetry_x_frame_watch: %s from %s: %s\n", symbol, library, dlerror());
  return function != nullptr;
}

bool Load(Display* display, Extensions& x) {
  if (!Find("libXtst.so.6", "XTestFakeKeyEvent", x.fake_key) ||
      !Find("libXdamage.so.1", "XDamageQueryExtension", x.damage_query) ||
      !Find("libXdamage.so.1", "XDamageCreate", x.damage_create) ||
      !Find("libXdamage.so.1", "XDamageSubtract", x.damage_subtract))
    return false;
  int error_base = 0;
  if (!x.damage_query(display, &x.damage_event, &error_base)) {
    std::fprintf(stderr, "gibbetry_x_frame_watch: the X server has no DAMAGE\n");
    return false;
  }
  x.damage_event += kDamageNotify;
  return true;
}

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Waits until an event has come or `deadline` has passed; true when one has come.
bool WaitForEvent(Display* display, Clock::time_point deadline) {
  const int fd = ConnectionNumber(display);
  while (XPending(display) == 0) {
    const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(fd, &readable);
    timeval timeout{static_cast<time_t>(left / 1000000), static_cast<suseconds_t>(left % 1000000)};
    select(fd + 1, &readable, nullptr, nullptr, &timeout);
  }
  return true;
}

// Waits for a drawing to be reported, until `deadline`; true when one was.
bool WaitForDamage(Display* display, const Extensions& x, Clock::time_point deadline) {
  while (WaitForEvent(display, deadline)) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == x.damage_event) return true;
  }
  return false;
}

// The damage seen so far is taken as repaired, so that the next drawing is reported anew.
void Rearm(Display* display, const Extensions& x, Damage damage) {
  x.damage_subtract(display, damage, None, None);
  XSync(display, False);
  while (XPending(display) > 0) {
    XEvent event;
    XNextEvent(display, &event);
  }
}

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

int FirstFrame(Display* display, const Extensions& x, char** command) {
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);
  const Clock::time_point started = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execvp(command[0], command);
    _exit(127);
  }
  double first_ms = -1;
  const Clock::time_point deadline = started + std::chrono::seconds(20);
  while (first_ms < 0 && Clock::now() < deadline) {
    if (!WaitForEvent(display, deadline)) break;
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == CreateNotify) {
      x.damage_create(display, event.xcreatewindow.window, kDamageReportNonEmpty);
      XFlush(display);
    } else if (event.type == x.damage_event) {
      first_ms = MillisecondsSince(started);
    }
  }
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  if (first_ms < 0) {
    std::fprintf(stderr, "gibbetry_x_frame_watch: no frame within 20 s\n");
    return 1;
  }
  std::printf("first frame: %.1f ms\n", first_ms);
  return 0;
}

// The damage events come only while no earlier one waits to be repaired; a key's own event
// comes within a frame's drawing, the settling waits for quiet.
int Keys(Display* display, const Extensions& x, Window window, int quiet_ms, const std::vector<std::string>& keys) {
  const Damage damage = x.damage_create(display, window, kDamageReportNonEmpty);
  for (const std::string& key : keys) {
    const KeySym symbol = XStringToKeysym(key.c_str());
    const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display, symbol);
    if (code == 0) {
      std::fprintf(stderr, "gibbetry_x_frame_watch: no key %s\n", key.c_str());
      return 2;
    }
    do Rearm(display, x, damage);
    while (WaitForDamage(display, x, Clock::now() + std::chrono::milliseconds(quiet_ms)));
    const Clock::time_point pressed = Clock::now();
    x.fake_key(display, code, True, CurrentTime);
    x.fake_key(display, code, False, CurrentTime);
    XFlush(display);
    if (!WaitForDamage(display, x, pressed + std::chrono::seconds(5))) {
      std::fprintf(stderr, "gibbetry_x_frame_watch: no frame within 5 s of the key %s\n", key.c_str());
      return 1;
    }
    std::printf("key to frame: %.3f ms\n", MillisecondsSince(pressed));
    std::fflush(stdout);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 2 ? argv[1] : "";
  if (mode != "first-frame" && mode != "keys") {
    std::fprintf(stderr, "usage: %s first-frame COMMAND [ARGUMENT]... | keys WINDOW [--wait MS] KEY...\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "gibbetry_x_frame_watch: cannot open the display\n");
    return 1;
  }
  XSetErrorHandler(IgnoreErrors);
  Extensions x;
  if (!Load(display, x)) return 1;
  if (mode == "first-frame") return FirstFrame(display, x, argv + 2);
  int next = 3, quiet_ms = 300;
  if (next + 1 < argc && std::string(argv[next]) == "--wait") {
    quiet_ms = std::atoi(argv[next + 1]);
    next += 2;
  }
  return Keys(display, x, std::strtoul(argv[2], nullptr, 0), quiet_ms,
              std::vector<std::string>(argv + next, argv + argc));
}
