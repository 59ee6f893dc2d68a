#pragma once

#include <QObject>

#include <functional>
#include <memory>

namespace palvina::testing {

// A QtTest program of this project runs every test class of its folder from one main: each
// class registers itself once at static initialisation with PALVINA_QTEST(Class).
using QtTestFactory = std::function<std::unique_ptr<QObject>()>;

int RegisterQtTest(const char* name, QtTestFactory factory);

} // namespace palvina::testing

// Registers a QObject test class (with private slots as test functions, as QtTest wants).
// Run one class alone with PALVINA_QTEST_CLASS=<name>; other arguments go to QTest::qExec.
#define PALVINA_QTEST(Class)                                                                      \
    static const int palvinaQtTestRegistered_##Class =                                            \
        ::palvina::testing::RegisterQtTest(#Class, [] { return std::make_unique<Class>(); })
