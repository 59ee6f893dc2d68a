/*
 * Creates the labels and buttons of the secondary windows as children of `parent`. Each is placed
 * at a given top-left point and given its object name from a Latin-1 string.
 */
#include "widgets/DialogParts.h"

#include "widgets/LinkLabel.h"
#include "widgets/PictureButton.h"

#include <QLabel>
#include <QPalette>

namespace palvina {

namespace {

constexpr QSize kDialogButtonSize{65, 25};

} // namespace

QLabel* MakeTextLabel(QWidget* parent, const QString& text, QPoint place, const char* name)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(place);
    // Calling adjustSize after the text is set makes the label exactly as large as its text.
    label->adjustSize();
    return label;
}

LinkLabel* MakeLinkLabel(QWidget* parent, const QString& text, QPoint place, const QColor& colour, const char* name)
{
    auto* label = new LinkLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(place);
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setCursor(Qt::PointingHandCursor);
    // Sizing comes last so the size takes the underlined font into account.
    label->adjustSize();
    return label;
}

PictureButton* MakeDialogButton(QWidget* parent, const QString& caption, QPoint place, const char* name)
{
    auto* button = new PictureButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setSkin(QStringLiteral("Frame/button"));
    button->setText(caption);
    // The button keeps the fixed 65 x 25 size rather than sizing to its caption.
    button->setGeometry(QRect(place, kDialogButtonSize));
    return button;
}

} // namespace palvina
