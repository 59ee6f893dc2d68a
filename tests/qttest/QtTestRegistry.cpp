/*
 * Keeps two process-wide lists that the registration macros fill during static initialisation:
 * factories for test classes, and functions to run before the application object exists. main runs
 * the before-application functions first, then builds one QApplication. It then creates each
 * registered class in the order the lists received them and runs it with QTest::qExec, skipping
 * any class whose name differs from PALVINA_QTEST_CLASS when that variable is set and not empty.
 */
#include "qttest/QtTestRegistry.h"

#include <QApplication>
#include <QTest>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace palvina::testing {
namespace {

struct Entry {
    std::string name;
    QtTestFactory factory;
};

// A function-local static, so the list exists by the time another file's static initialiser
// registers into it, whatever order the files initialise in.
std::vector<Entry>& Registry()
{
    static std::vector<Entry> entries;
    return entries;
}

std::vector<void (*)()>& BeforeApplication()
{
    static std::vector<void (*)()> functions;
    return functions;
}

} // namespace

int RegisterQtTest(const char* name, QtTestFactory factory)
{
    Registry().push_back({name, std::move(factory)});
    // The count only gives the macro's static int a value to be initialised with.
    return static_cast<int>(Registry().size());
}

int RegisterBeforeApplication(void (*function)())
{
    BeforeApplication().push_back(function);
    return static_cast<int>(BeforeApplication().size());
}

} // namespace palvina::testing

// Runs every registered class (or the one PALVINA_QTEST_CLASS names) on one application
// object; the exit status counts the classes that failed.
int main(int argc, char** argv)
{
    for (void (*function)() : palvina::testing::BeforeApplication())
        function();
    QApplication app(argc, argv);
    const char* only = std::getenv("PALVINA_QTEST_CLASS");
    int failedClasses = 0;
    int ran = 0;
    for (const auto& entry : palvina::testing::Registry()) {
        // An unset or empty PALVINA_QTEST_CLASS selects every class.
        if (only && *only && entry.name != only)
            continue;
        ++ran;
        std::unique_ptr<QObject> test = entry.factory();
        if (QTest::qExec(test.get(), argc, argv) != 0)
            ++failedClasses;
    }
    // A filter that matches no name, or an empty registry, fails with 1 instead of passing
    // silently.
    if (ran == 0)
        return 1;
    // For example, 2 failing classes out of 5 give exit status 2.
    return failedClasses;
}
