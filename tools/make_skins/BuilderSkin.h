// The album builder's pictures: the wizard's icon of the title band, the marks of the action bar
// and of the title field, and the sample photo on which masks are previewed.
#pragma once

#include "SkinCanvas.h"

#include <QColor>
#include <QPoint>
#include <QSize>

namespace palvina::skins {

// Where the builder shows them: the wizard icon in the frame's title band, the action bar's mark
// at the left of a bar whose gradient runs left to right between the two colours, the title
// mark on the white bottom bar.
inline constexpr QPoint kWizardIconPlace{20, 36};
inline constexpr QSize kSampleSize{135, 94};
inline const QColor kActionBarStart{92, 142, 173};
inline const QColor kActionBarEnd{173, 219, 222};

// Adds every Builder/ picture.
void AddBuilderSkins(SkinSet& set);

} // namespace palvina::skins
