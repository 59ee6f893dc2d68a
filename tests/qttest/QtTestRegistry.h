#pragma once

#include <QObject>

#include <functional>
#include <memory>

namespace palvina::testing {

// A QtTest program of this project runs every test class of its folder from one main: each
// class registers itself once at static initialisation with PALVINA_QTEST(Class).
using QtTestFactory = std::function<std::unique_ptr<QObject>()>;

int RegisterQtTest(const char* name, QtTestFactory factory);

// A function the test program's main calls before it creates the QApplication (application
// attributes, environment a library reads at start); registered with PALVINA_BEFORE_QAPPLICATION.
int RegisterBeforeApplication(void (*function)());

} // namespace palvina::testing

// Registers a QObject test class (with private slots as test functions, as QtTest wants).
// Run one class alone with PALVINA_QTEST_CLASS=<name>; other arguments go to QTest::qExec.
#define PALVINA_QTEST(Class)                                                                      \
    static const int palvinaQtTestRegistered_##Class =                                            \
        ::palvina::testing::RegisterQtTest(#Class, [] { return std::make_unique<Class>(); })

// Registers a function to run before the QApplication exists (once per program, in any one file
// of the folder), e.g. PALVINA_BEFORE_QAPPLICATION(palvina::PrepareWebEngine);
#define PALVINA_QTEST_JOIN2(a, b) a##b
#define PALVINA_QTEST_JOIN(a, b) PALVINA_QTEST_JOIN2(a, b)
#define PALVINA_BEFORE_QAPPLICATION(function)                                                     \
    static const int PALVINA_QTEST_JOIN(palvinaBeforeApplication_, __LINE__) =                   \
        ::palvina::testing::RegisterBeforeApplication(&function)
