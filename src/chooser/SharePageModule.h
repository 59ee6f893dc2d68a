#pragma once

#include "chooser/SharePageEntry.h"

#include <QUrl>

#include <string>

class QWidget;

namespace palvina {

// The chooser's shared-albums page is a web view that lives in the module "SharePage.so" of the
// program folder (src/chooser/web), so that the web engine is loaded only when the page is
// first shown, not with every start of the player. The page reports the chosen album through
// the web channel object "KestovaShare" (docs/share-page.md).

// Loads the module (once per process; it stays loaded) and makes the page as a child of
// `parent`, opened on `url`. Throws std::runtime_error with the loader's reason when the module
// cannot be loaded or lacks its entry point.
QWidget* CreateSharePage(QWidget* parent, const QUrl& url, ShareChosenHandler onChosen);

// The module's path: the program folder's "SharePage.so".
std::string SharePageModulePath();

// Test use only: load the module from `path` instead (an empty text restores the default).
void SetSharePageModuleForTesting(const std::string& path);

// The address of the shared-albums page: the root page of the product web site's host on port
// 8080 (SiteUrl's scheme and host, port 8080, path "/").
QUrl SharePageUrl();

// What a process that may show the page must do before it creates its QApplication: when
// running as root, where the web engine's sandbox cannot start, run it without the sandbox
// (QTWEBENGINE_DISABLE_SANDBOX), unless the environment already says otherwise. (The OpenGL
// context the web engine shares is made by the page itself, when it is first needed.)
void PrepareWebEngine();

} // namespace palvina
