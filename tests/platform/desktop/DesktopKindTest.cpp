// Qt before Xlib: Xlib's macros (Bool, Status, None) break Qt's headers.
#include <QtDBus/QDBusConnection>

#include "platform/desktop/DesktopKind.h"

#include "XTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace palvina {
namespace {

// One XDG_CURRENT_DESKTOP value and the kind it must give.
struct XdgCase {
    const char* value;
    DesktopKind kind;
};

class XdgCurrentDesktop : public ::testing::TestWithParam<XdgCase> {};

TEST_P(XdgCurrentDesktop, NamesTheDesktop)
{
    // The value is quoted in the failure message, so a trailing space or an empty value shows.
    EXPECT_EQ(DesktopFromXdgCurrentDesktop(GetParam().value), GetParam().kind) << "'" << GetParam().value << "'";
}

// These cases show that the value splits on colons and that case is ignored. Unity and Budgie
// count as Gnome, and X-Cinnamon counts as Cinnamon. A part must match a whole name: "GNOMEX" and
// "KDE " give Other.
INSTANTIATE_TEST_SUITE_P(
    Values, XdgCurrentDesktop,
    ::testing::Values(XdgCase{"GNOME", DesktopKind::Gnome}, XdgCase{"ubuntu:GNOME", DesktopKind::Gnome},
                      XdgCase{"gnome", DesktopKind::Gnome}, XdgCase{"GNOME-Classic:GNOME", DesktopKind::Gnome},
                      XdgCase{"GNOME-Flashback:GNOME", DesktopKind::Gnome}, XdgCase{"Unity", DesktopKind::Gnome},
                      XdgCase{"Unity:Unity7:ubuntu", DesktopKind::Gnome}, XdgCase{"Budgie:GNOME", DesktopKind::Gnome},
                      XdgCase{"X-Cinnamon", DesktopKind::Cinnamon}, XdgCase{"cinnamon", DesktopKind::Cinnamon},
                      XdgCase{"MATE", DesktopKind::Mate}, XdgCase{"XFCE", DesktopKind::Xfce},
                      XdgCase{"xfce", DesktopKind::Xfce}, XdgCase{"LXDE", DesktopKind::Lxde},
                      XdgCase{"LXQt", DesktopKind::Lxqt}, XdgCase{"lxqt", DesktopKind::Lxqt},
                      XdgCase{"KDE", DesktopKind::Kde}, XdgCase{"kde", DesktopKind::Kde},
                      // The first known part wins; unknown ones are passed over.
                      XdgCase{"i3:KDE", DesktopKind::Kde}, XdgCase{"::XFCE", DesktopKind::Xfce},
                      XdgCase{"KDE:GNOME", DesktopKind::Kde},
                      // Parts are whole names, not pieces of them.
                      XdgCase{"GNOMEX", DesktopKind::Other}, XdgCase{"X-GNOME", DesktopKind::Other},
                      XdgCase{"KDE ", DesktopKind::Other}, XdgCase{"", DesktopKind::Other},
                      XdgCase{":", DesktopKind::Other}, XdgCase{"i3", DesktopKind::Other},
                      XdgCase{"ubuntu", DesktopKind::Other}, XdgCase{"Pantheon", DesktopKind::Other}));

// Owns a name on the session bus while it lives.
class BusNameOwner {
public:
    // A connection of its own under a fixed name, so the name registered here is not owned through
    // Qt's default session connection. The members are built in declaration order, so the
    // connection exists before owned_ is worked out. owned_ is false when there is no bus or the
    // name is taken.
    explicit BusNameOwner(const QString& name)
        : connection_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("palvina-owner")))
        , name_(name)
        , owned_(connection_.isConnected() && connection_.registerService(name))
    {
    }
    ~BusNameOwner()
    {
        // Released with a call the bus answers once the name is gone; a bare disconnect lets the
        // bus drop it a moment later, after the next test may already have looked.
        if (owned_) {
            // unregisterService waits for the bus's reply, so the name is gone by the time the
            // destructor returns.
            connection_.unregisterService(name_);
        }
        // Done whether or not the name was owned, so the next owner can open a fresh connection
        // under the same connection name.
        QDBusConnection::disconnectFromBus(QStringLiteral("palvina-owner"));
    }
    // A copy would release the same name and connection a second time.
    BusNameOwner(const BusNameOwner&) = delete;
    BusNameOwner& operator=(const BusNameOwner&) = delete;

    bool owned() const { return owned_; }

private:
    QDBusConnection connection_;
    QString name_;
    bool owned_;
};

// DetectRunningDesktop needs two things: XDG_CURRENT_DESKTOP must name the desktop, and that
// desktop must be found running.
TEST(DesktopRunning, SessionBusNameOfTheDesktopConfirmsIt)
{
    // Checked before any owner exists, so the later true comes only from the name registered in
    // this test.
    EXPECT_FALSE(IsDesktopRunning(DesktopKind::Kde));
    const xtest::ScopedEnv kde("XDG_CURRENT_DESKTOP", "KDE");
    EXPECT_EQ(DetectRunningDesktop(), DesktopKind::Other) << "named but not running";
    {
        BusNameOwner plasma(QStringLiteral("org.kde.plasmashell"));
        ASSERT_TRUE(plasma.owned()) << "these tests need a session bus";
        EXPECT_TRUE(IsDesktopRunning(DesktopKind::Kde));
        EXPECT_FALSE(IsDesktopRunning(DesktopKind::Xfce));
        EXPECT_EQ(DetectRunningDesktop(), DesktopKind::Kde);

        // With XDG_CURRENT_DESKTOP unset, a running Plasma still gives Other.
        const xtest::ScopedEnv other("XDG_CURRENT_DESKTOP", std::nullopt);
        EXPECT_EQ(DetectRunningDesktop(), DesktopKind::Other) << "running but not the session's desktop";
    }
    // This holds right after the scope ends, because the destructor waited for the bus to drop the
    // name.
    EXPECT_FALSE(IsDesktopRunning(DesktopKind::Kde));
}

TEST(DesktopRunning, NameUnderABusPrefixConfirmsIt)
{
    // The Budgie name is not a desktop's own name but lies under a bus prefix, which is enough to
    // count Gnome as running.
    BusNameOwner budgie(QStringLiteral("org.buddiesofbudgie.BudgieWM"));
    ASSERT_TRUE(budgie.owned());
    EXPECT_TRUE(IsDesktopRunning(DesktopKind::Gnome));
}

TEST(DesktopRunning, XfconfAloneDoesNotMakeXfceRun)
{
    BusNameOwner xfconf(QStringLiteral("org.xfce.Xfconf"));
    ASSERT_TRUE(xfconf.owned());
    // An Xfconf daemon can run under other desktops, so its name alone proves nothing.
    EXPECT_FALSE(IsDesktopRunning(DesktopKind::Xfce));
}

TEST(DesktopRunning, DesktopWindowClassConfirmsIt)
{
    xtest::TestDisplay display;
    ASSERT_NE(display.get(), nullptr) << "these tests need an X display";
    // Checked before any window exists, so the later true comes only from the windows made here.
    EXPECT_FALSE(IsDesktopRunning(DesktopKind::Lxde));

    // The class alone on an ordinary window is not enough.
    const Window ordinary = display.makeWindow(0, 0, 50, 50);
    // The class pcmanfm is set on a small, plain window that has no desktop type.
    display.setClass(ordinary, "pcmanfm", "Pcmanfm");
    XMapWindow(display.get(), ordinary);
    XSync(display.get(), False);
    EXPECT_FALSE(IsDesktopRunning(DesktopKind::Lxde));

    // This window covers the whole screen and has the desktop type as well as the class, which
    // together confirm LXDE.
    const Window desktop = display.makeWindow(0, 0, display.width(), display.height());
    display.setClass(desktop, "pcmanfm", "Pcmanfm");
    display.setWindowType(desktop, "_NET_WM_WINDOW_TYPE_DESKTOP");
    XMapWindow(display.get(), desktop);
    XSync(display.get(), False);
    EXPECT_TRUE(IsDesktopRunning(DesktopKind::Lxde));
    // The pcmanfm class confirms LXDE but not LXQt.
    EXPECT_FALSE(IsDesktopRunning(DesktopKind::Lxqt));
    const xtest::ScopedEnv lxde("XDG_CURRENT_DESKTOP", "LXDE");
    EXPECT_EQ(DetectRunningDesktop(), DesktopKind::Lxde);
}

TEST(DesktopRunning, OtherIsNeverRunning)
{
    // Other has no bus name or window to look for, so it is never reported as running.
    EXPECT_FALSE(IsDesktopRunning(DesktopKind::Other));
}

} // namespace
} // namespace palvina
