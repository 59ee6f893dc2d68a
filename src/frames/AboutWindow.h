#pragma once

#include "frames/SkinnedFrame.h"

class QLabel;

namespace palvina {

// The program's version, shown in the about window's title.
inline constexpr char kProgramVersion[] = "1.0.0.56";

// The about window on the skinned frame (client 393 x 246, title "关于"): a shadowed version
// title in the top band, the program icon, two lines of text and a link label that opens the
// product web site. Shown modally by its creator.
// A missing skin picture makes the constructor throw PictureError (files/Errors.h).
class AboutWindow : public SkinnedFrame {
    Q_OBJECT

public:
    static constexpr int kClientWidth = 393;
    static constexpr int kClientHeight = 246;

    explicit AboutWindow(QWidget* parent = nullptr);

    // "Kestova桌面 v<version> beta".
    static QString versionTitle();

    QLabel* versionLabel = nullptr;        // white version title, 黑体 20 px, at (15, 50) of the band
    QLabel* versionShadowLabel = nullptr;  // black copy at (14, 49): the shadow
    QLabel* iconLabel = nullptr;           // 48 x 48 program icon at (296, 8) of the client
    QLabel* sloganLabel = nullptr;         // first line at (8, 8)
    QLabel* systemLabel = nullptr;         // second line at (8, 56)
    QLabel* siteLink = nullptr;            // link label at (8, 96): the web site address

public Q_SLOTS:
    // The link label: opens the product web site in the default browser.
    void onSiteClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace palvina
