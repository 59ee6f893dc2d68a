// The names and sizes of the skin pictures that the windows load: the contract with their code.
#pragma once

#include <QSize>
#include <QString>

#include <vector>

namespace palvina::skins {

struct ExpectedSkin {
    QString path;     // below Images/Skin/
    QSize size;
    bool alpha;       // icons carry a real alpha channel; every other picture is opaque
};

std::vector<ExpectedSkin> ExpectedSkins();

} // namespace palvina::skins
