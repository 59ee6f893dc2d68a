// The one entry point of the module "SharePage.so": the player loads the web engine only when
// the chooser first shows its shared-albums page.

#include "chooser/SharePageEntry.h"
#include "chooser/web/SharePage.h"

#include <utility>

extern "C" Q_DECL_EXPORT QWidget* PalvinaCreateSharePage(QWidget* parent, const QUrl& url,
                                                         palvina::ShareChosenHandler onChosen)
{
    auto* page = new palvina::SharePage(parent);
    QObject::connect(page, &palvina::SharePage::shareChosen, page,
                     [onChosen = std::move(onChosen)](const QString& address) { onChosen(address); });
    page->open(url);
    return page;
}
