/*
 * Builds the interface font from a family list tried in order, so the Chinese text renders with
 * whichever listed family is installed, sized in pixels and optionally bold.
 */
#include "widgets/SongtiFont.h"

#include <QStringList>

namespace palvina {

QFont SongtiFont(int pixelSize, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("NSimSun"),
                      QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC"),
                      QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("Droid Sans Fallback")});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace palvina
