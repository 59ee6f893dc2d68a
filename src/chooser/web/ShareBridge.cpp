/*
 * Re-emits each address the page passes to choose() as chosen, unchanged.
 */
#include "chooser/web/ShareBridge.h"

namespace palvina {

ShareBridge::ShareBridge(QObject* parent)
    : QObject(parent)
{
}

void ShareBridge::choose(const QString& address)
{
    Q_EMIT chosen(address);
}

} // namespace palvina
