#pragma once

#include <functional>
#include <string>

namespace palvina {

// The main window's view of the companion module: loading it at start, handing it the
// companion file of each network picture, renewing its window after a channel switch and
// closing it at the end. CompanionBinding is the player's one; every call runs on the
// user-interface thread.
class Companion {
public:
    virtual ~Companion() = default;

    // Loads the module and shows its window; a module that cannot be loaded is reported with a
    // warning. Returns whether the module is loaded.
    virtual bool start() = 0;
    virtual bool isLoaded() const = 0;
    // After a picture of a network channel was applied.
    virtual void showCompanionFile(const std::string& companionPath) = 0;
    // After the channel chooser closed or the stored channel was resumed. `then` runs once the
    // window is renewed: at once when there is nothing to renew, else after the pause; never
    // when the module's owner has gone meanwhile.
    virtual void refreshAfterSwitch(std::function<void()> then) = 0;
    // At the player's close: closes the module's window and unloads it.
    virtual void close() = 0;
};

} // namespace palvina
