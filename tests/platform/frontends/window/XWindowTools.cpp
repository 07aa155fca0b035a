// SPDX-License-Identifier: GPL-2.0-or-later
#include "XWindowTools.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>

namespace gibbetry::testing_x {

namespace {

// Talks to an X server directly through Xlib, to read a window's pixels or to ask it to close.
// Each call opens its own connection by display name, and the handle closes it on every return
// path, so no state is kept between calls. A display that cannot be opened gives an empty image or
// false.
struct DisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayHandle = std::unique_ptr<Display, DisplayCloser>;

}  // namespace

WindowImage CaptureWindow(const std::string& display_name, unsigned long window) {
  WindowImage image;
  const DisplayHandle display(XOpenDisplay(display_name.c_str()));
  if (!display) return image;
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display.get(), window, &attributes)) return image;
  // Read from the screen itself, where the window's visual does not matter.
  const Window root = DefaultRootWindow(display.get());
  // Maps the window's own corner (0, 0) to its position on the root window, since the capture
  // below reads from the root.
  int left = 0, top = 0;
  Window child = 0;
  XTranslateCoordinates(display.get(), window, root, 0, 0, &left, &top, &child);
  XImage* pixels = XGetImage(display.get(), root, left, top, static_cast<unsigned>(attributes.width),
                             static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (!pixels) return image;
  // The size is set only once the pixels are had, so a failed capture stays 0 x 0.
  image.width = attributes.width;
  image.height = attributes.height;
  image.pixels.reserve(static_cast<std::size_t>(image.width) * image.height);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      image.pixels.push_back(static_cast<std::uint32_t>(XGetPixel(pixels, x, y) & 0xFFFFFF));
  XDestroyImage(pixels);
  return image;
}

bool RequestClose(const std::string& display_name, unsigned long window) {
  const DisplayHandle display(XOpenDisplay(display_name.c_str()));
  if (!display) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display.get(), "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  // With format 32, Xlib takes the data as longs, whatever their width on the platform.
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display.get(), "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // True means only that the event was sent; the window may close later or not at all.
  const bool sent = XSendEvent(display.get(), window, False, NoEventMask, &event) != 0;
  XFlush(display.get());
  return sent;
}

}  // namespace gibbetry::testing_x
