#include "chooser/ChooserParts.h"

#include "chooser/GradientLine.h"
#include "widgets/PictureButton.h"
#include "widgets/SkinPicture.h"

#include <QLabel>

namespace palvina {

namespace {

constexpr QPoint kIconPlace{8, 8};
constexpr int kIconSide = 32;
constexpr QRect kSeparatorPlace{3, 40, 710, 2};
constexpr QSize kDialogButtonSize{65, 25};

} // namespace

QLabel* MakePageIcon(QWidget* parent, const QString& skin, const char* name)
{
    auto* icon = new QLabel(parent);
    icon->setObjectName(QString::fromLatin1(name));
    icon->setPixmap(LoadSkinPicture(skin));
    icon->setScaledContents(true);
    icon->setGeometry(QRect(kIconPlace, QSize(kIconSide, kIconSide)));
    return icon;
}

QLabel* MakeTextLabel(QWidget* parent, const QString& text, QPoint place, const char* name)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(place);
    label->adjustSize();
    return label;
}

GradientLine* MakePageSeparator(QWidget* parent, const char* name)
{
    auto* line = new GradientLine(parent);
    line->setObjectName(QString::fromLatin1(name));
    line->setGeometry(kSeparatorPlace);
    return line;
}

PictureButton* MakeDialogButton(QWidget* parent, const QString& caption, QPoint place, const char* name)
{
    auto* button = new PictureButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setSkin(QStringLiteral("Frame/button"));
    button->setText(caption);
    button->setGeometry(QRect(place, kDialogButtonSize));
    return button;
}

} // namespace palvina
