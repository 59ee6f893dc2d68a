#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>

namespace palvina {

// Called with the address exactly as the shared-albums page gave it.
using ShareChosenHandler = std::function<void(const QString& address)>;

} // namespace palvina

// The entry point of the module "SharePage.so" (the web view of the shared-albums page, built
// from src/chooser/web): makes the page as a child of `parent`, opens `url` in it and calls
// `onChosen` for every album the page chooses. The module and the program are built together,
// so C++ types cross the boundary.
extern "C" {
using PalvinaCreateSharePageFunction = QWidget* (*)(QWidget* parent, const QUrl& url,
                                                    palvina::ShareChosenHandler onChosen);
}
inline constexpr const char* kCreateSharePageSymbol = "PalvinaCreateSharePage";
