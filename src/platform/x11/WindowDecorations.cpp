/*
 * Writes the _MOTIF_WM_HINTS property on a native X window so the window manager offers only
 * moving and closing and draws a border, title and window menu. The display comes from Qt's X11
 * native interface; without it, or for a zero window id, nothing is written.
 */
#include "platform/x11/WindowDecorations.h"

#include <QGuiApplication>

#include <X11/Xlib.h>

namespace palvina {

namespace {

// The Motif window manager hints, as window managers read them: five 32-bit items.
constexpr long kHintsFunctions = 1L << 0;
constexpr long kHintsDecorations = 1L << 1;
constexpr long kFunctionMove = 1L << 2;
constexpr long kFunctionClose = 1L << 5;
constexpr long kDecorationBorder = 1L << 1;
constexpr long kDecorationTitle = 1L << 3;
constexpr long kDecorationMenu = 1L << 4;

} // namespace

void AskForTitleAndCloseOnly(WId window)
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display || window == 0) {
        return;
    }
    // Items are flags, functions, decorations and two zeros; the flags tell the manager to read
    // the functions and decorations items.
    long hints[5] = {kHintsFunctions | kHintsDecorations, kFunctionMove | kFunctionClose,
                     kDecorationBorder | kDecorationTitle | kDecorationMenu, 0, 0};
    const Atom motif = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(display, static_cast<Window>(window), motif, motif, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(hints), 5);
    XFlush(display);
}

} // namespace palvina
