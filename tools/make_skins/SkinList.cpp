/*
 * Builds the fixed list of skin pictures the windows load, each with a path below the skin folder,
 * a pixel size at scale 1 and whether it must carry an alpha channel. ExpectedSkins appends
 * entries in a fixed order, either one at a time through a local lambda or in groups through
 * AddStates and AddButton, which stamp out one file per state name. The list is read-only data:
 * the make_skins CheckAll reloads every entry, at each scale, to compare size and alpha, and
 * refuses any painted picture whose path is not in it.
 */
#include "SkinList.h"

#include <QStringList>

namespace palvina::skins {

namespace {

// Appends one opaque entry per state, all sharing one size; base "Bar/play" with state "hover"
// gives "Bar/play_hover.png".
void AddStates(std::vector<ExpectedSkin>& list, const QString& base, QSize size, const QStringList& states)
{
    for (const QString& state : states)
        list.push_back({base + QLatin1Char('_') + state + QStringLiteral(".png"), size, false});
}

// A button is always the three states normal, hover and down, so each AddButton call adds three
// entries.
void AddButton(std::vector<ExpectedSkin>& list, const QString& base, QSize size)
{
    AddStates(list, base, size, {QStringLiteral("normal"), QStringLiteral("hover"), QStringLiteral("down")});
}

} // namespace

std::vector<ExpectedSkin> ExpectedSkins()
{
    std::vector<ExpectedSkin> list;
    // Alpha defaults to false, so only calls that pass true mark a picture as carrying
    // transparency; paths here are plain Latin-1 literals.
    auto add = [&list](const char* path, int w, int h, bool alpha = false) {
        list.push_back({QString::fromLatin1(path), QSize(w, h), alpha});
    };

    add("Bar/bar.png", 361, 31);
    AddButton(list, QStringLiteral("Bar/dong"), {15, 14});
    AddButton(list, QStringLiteral("Bar/jing"), {14, 14});
    AddButton(list, QStringLiteral("Bar/hide"), {16, 20});
    AddButton(list, QStringLiteral("Bar/playtext"), {60, 24});
    AddButton(list, QStringLiteral("Bar/pre"), {28, 28});
    AddButton(list, QStringLiteral("Bar/stop"), {30, 28});
    AddButton(list, QStringLiteral("Bar/play"), {30, 28});
    AddButton(list, QStringLiteral("Bar/next"), {27, 28});
    AddButton(list, QStringLiteral("Bar/menu"), {38, 24});
    AddButton(list, QStringLiteral("Bar/exit"), {11, 10});
    add("Bar/menu_side.png", 25, 200);
    add("Bar/menu_side_bg.png", 25, 16);

    add("Frame/top_left.png", 16, 97);
    add("Frame/top_right.png", 16, 97);
    add("Frame/top.png", 64, 97);
    add("Frame/bottom_left.png", 16, 37);
    add("Frame/bottom_right.png", 16, 37);
    add("Frame/bottom.png", 64, 37);
    add("Frame/left_top.png", 16, 17);
    add("Frame/left.png", 16, 32);
    add("Frame/left_bottom.png", 16, 25);
    add("Frame/right_top.png", 16, 17);
    add("Frame/right.png", 16, 32);
    add("Frame/right_bottom.png", 16, 25);
    AddButton(list, QStringLiteral("Frame/close"), {27, 17});
    AddButton(list, QStringLiteral("Frame/button"), {65, 25});

    // The program icon comes in six square sizes, all with alpha: 16 gives "Icons/app16.png" at
    // 16x16.
    for (int size : {16, 18, 22, 32, 48, 64})
        list.push_back({QStringLiteral("Icons/app%1.png").arg(size), QSize(size, size), true});

    add("Hint/hint_bar1.png", 300, 28);
    add("Hint/hint_bar2.png", 300, 28);
    add("Hint/hint_bar3.png", 300, 28);
    add("Hint/hint_tray.png", 120, 26);

    add("Saver/title.png", 64, 28);
    add("Saver/title_right.png", 63, 28);
    add("Saver/left.png", 4, 16);
    add("Saver/right.png", 4, 16);
    add("Saver/bottom.png", 16, 4);
    add("Saver/main.png", 64, 64);
    // The saver's exit button uses its own states idle, down and up instead of AddButton's set,
    // giving three 16x16 opaque files.
    AddStates(list, QStringLiteral("Saver/exit"), {16, 16},
              {QStringLiteral("idle"), QStringLiteral("down"), QStringLiteral("up")});
    add("Saver/logo32.png", 32, 32, true);

    AddButton(list, QStringLiteral("Chooser/page"), {89, 57});
    // Four 32x32 glyph icons with alpha; "icon_myimg" becomes "Chooser/icon_myimg.png".
    for (const char* glyph : {"icon_nethb", "icon_netbz", "icon_myimg", "icon_imgshare"})
        list.push_back({QStringLiteral("Chooser/%1.png").arg(QLatin1String(glyph)), QSize(32, 32), true});
    add("Chooser/thumb_backdrop.png", 128, 48);
    add("Chooser/album.png", 16, 16, true);
    add("Chooser/album_frame.png", 16, 16, true);

    add("Builder/icon_wizard.png", 48, 48, true);
    add("Builder/icon_add.png", 16, 16, true);
    add("Builder/icon_title.png", 16, 16, true);
    add("Builder/sample.png", 135, 94);
    return list;
}

} // namespace palvina::skins
