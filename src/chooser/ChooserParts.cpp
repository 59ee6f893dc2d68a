/*
 * Makes the icon and the separator line that each chooser page places above its content, at fixed
 * spots shared by every page that uses them, each given its object name.
 */
#include "chooser/ChooserParts.h"

#include "chooser/GradientLine.h"
#include "widgets/SkinPicture.h"

#include <QLabel>

namespace palvina {

namespace {

constexpr QPoint kIconPlace{8, 8};
constexpr int kIconSide = 32;
constexpr QRect kSeparatorPlace{3, 40, 710, 2};

} // namespace

QLabel* MakePageIcon(QWidget* parent, const QString& skin, const char* name)
{
    auto* icon = new QLabel(parent);
    icon->setObjectName(QString::fromLatin1(name));
    icon->setPixmap(LoadSkinPicture(skin));
    // Scaled contents stretch any skin picture to fill the 32 x 32 box.
    icon->setScaledContents(true);
    icon->setGeometry(QRect(kIconPlace, QSize(kIconSide, kIconSide)));
    return icon;
}

GradientLine* MakePageSeparator(QWidget* parent, const char* name)
{
    auto* line = new GradientLine(parent);
    line->setObjectName(QString::fromLatin1(name));
    line->setGeometry(kSeparatorPlace);
    return line;
}

} // namespace palvina
