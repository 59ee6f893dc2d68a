#include "platform/x11/WindowDecorations.h"

#include "ProcessSupport.h"
#include "QtApplicationSupport.h"

#include <QWindow>

#include <gtest/gtest.h>

// Xlib after gtest and Qt: its macros (None, Bool) clash with their headers.
#include <X11/Xlib.h>

#include <vector>

namespace palvina {
namespace {

constexpr long kHintsDecorations = 1L << 1;
constexpr long kFunctionResize = 1L << 1;
constexpr long kFunctionMinimize = 1L << 3;
constexpr long kFunctionMaximize = 1L << 4;
constexpr long kFunctionClose = 1L << 5;
constexpr long kDecorationTitle = 1L << 3;
constexpr long kDecorationMinimize = 1L << 5;
constexpr long kDecorationMaximize = 1L << 6;

// The window's _MOTIF_WM_HINTS as the window manager reads them (empty when unset).
std::vector<long> MotifHints(WId window)
{
    Display* display = XOpenDisplay(nullptr);
    std::vector<long> hints;
    if (!display) {
        return hints;
    }
    const Atom motif = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, static_cast<Window>(window), motif, 0, 5, False, AnyPropertyType, &type, &format,
                           &count, &after, &data) == Success && data && format == 32) {
        const auto* values = reinterpret_cast<const long*>(data);
        hints.assign(values, values + count);
    }
    if (data) {
        XFree(data);
    }
    XCloseDisplay(display);
    return hints;
}

// A fixed-size dialog with a title and a close button, as the small dialogs are made: once it
// is on screen its hints ask for the title, menu and close button only, and Qt's own handling
// of the window (at creation and at showing) has not replaced them.
TEST(WindowDecorations, AFixedDialogAsksForTitleAndCloseOnly)
{
    ASSERT_TRUE(test::EnsureGuiApplication());
    QWindow dialog;
    dialog.setFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dialog.setMinimumSize(QSize(295, 122));
    dialog.setMaximumSize(QSize(295, 122));
    dialog.resize(295, 122);
    dialog.create();
    AskForTitleAndCloseOnly(dialog.winId());
    dialog.show();
    ASSERT_TRUE(test::WaitUntil([&] {
        QCoreApplication::processEvents();
        return dialog.isExposed();
    }));

    const std::vector<long> hints = MotifHints(dialog.winId());
    ASSERT_EQ(hints.size(), 5u);
    EXPECT_TRUE(hints[0] & kHintsDecorations) << "no decorations asked for: the window manager draws all of them";
    EXPECT_TRUE(hints[1] & kFunctionClose);
    EXPECT_FALSE(hints[1] & (kFunctionResize | kFunctionMinimize | kFunctionMaximize));
    EXPECT_TRUE(hints[2] & kDecorationTitle);
    EXPECT_FALSE(hints[2] & (kDecorationMinimize | kDecorationMaximize));
}

} // namespace
} // namespace palvina
