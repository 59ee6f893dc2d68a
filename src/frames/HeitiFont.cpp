/*
 * Builds a QFont with an ordered list of family names to try, at the given pixel size.
 */
#include "frames/HeitiFont.h"

#include <QStringList>

namespace palvina {

QFont HeitiFont(int pixelSize)
{
    QFont font;
    font.setFamilies({QStringLiteral("黑体"), QStringLiteral("SimHei"), QStringLiteral("Noto Sans CJK SC"),
                      QStringLiteral("WenQuanYi Zen Hei")});
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace palvina
