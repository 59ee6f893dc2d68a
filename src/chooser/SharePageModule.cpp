/*
 * Finds, loads and calls into the shared-albums page module, and builds the page's address from
 * the site address. The module path is the program folder's file unless a test override is set,
 * guarded by a mutex; CreateSharePage fetches the entry function through LoadCreateFunction on
 * first use or when the path changes, then calls it for each page.
 */
#include "chooser/SharePageModule.h"

#include "files/AppDir.h"
#include "net/NetConfig.h"

#include <dlfcn.h>

#include <mutex>
#include <stdexcept>
#include <utility>

namespace palvina {

namespace {

constexpr int kSharePagePort = 8080;

std::mutex g_moduleMutex;
std::string g_modulePathOverride;

// Opens the module with every symbol resolved at once (RTLD_NOW) and kept local to it, and returns
// its entry function; each failure throws std::runtime_error naming the path.
PalvinaCreateSharePageFunction LoadCreateFunction(const std::string& path)
{
    // Loaded once and never unloaded: pages made from it may live until the process ends.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        const char* reason = dlerror();
        throw std::runtime_error("无法加载共享相册页面模块 " + path + "：" + (reason ? reason : ""));
    }
    void* symbol = dlsym(module, kCreateSharePageSymbol);
    if (symbol == nullptr) {
        throw std::runtime_error("共享相册页面模块 " + path + " 缺少入口 " + kCreateSharePageSymbol);
    }
    return reinterpret_cast<PalvinaCreateSharePageFunction>(symbol);
}

} // namespace

std::string SharePageModulePath()
{
    std::lock_guard<std::mutex> lock(g_moduleMutex);
    return g_modulePathOverride.empty() ? GetProgramDir() + "SharePage.so" : g_modulePathOverride;
}

void SetSharePageModuleForTesting(const std::string& path)
{
    std::lock_guard<std::mutex> lock(g_moduleMutex);
    g_modulePathOverride = path;
}

QWidget* CreateSharePage(QWidget* parent, const QUrl& url, ShareChosenHandler onChosen)
{
    // A failed load is tried again at the next page, so a module put in place later is found.
    static PalvinaCreateSharePageFunction create = nullptr;
    static std::string loadedPath;
    const std::string path = SharePageModulePath();
    // A changed path, as after SetSharePageModuleForTesting, loads again; a load that throws
    // leaves create and loadedPath as they were, so the next call tries again.
    if (create == nullptr || loadedPath != path) {
        create = LoadCreateFunction(path);
        loadedPath = path;
    }
    return create(parent, url, std::move(onChosen));
}

QUrl SharePageUrl()
{
    const QUrl site(QString::fromStdString(SiteUrl()));
    // Without a host in SiteUrl an empty QUrl is returned; otherwise only scheme and host are
    // kept, and any port, path or query of the site gives way to port 8080 and path "/".
    if (site.host().isEmpty()) {
        return {};
    }
    QUrl url;
    url.setScheme(site.scheme());
    url.setHost(site.host());
    url.setPort(kSharePagePort);
    url.setPath(QStringLiteral("/"));
    return url;
}

} // namespace palvina
