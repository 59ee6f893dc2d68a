#pragma once

#include "files/AppDir.h"
#include "files/TempFolder.h"
#include "net/ProgramFolderSetup.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace palvina::test {

// A program folder of its own for each test, with the Images/ folders a delivered program has.
template <typename Base = ::testing::Test>
class ChooserFolder : public Base {
protected:
    void SetUp() override { UseAsProgramFolder(app_); }
    void TearDown() override { SetAppDirForTesting(""); }

    std::string appPath(std::string_view relative) const { return app_.file(relative); }
    std::string catalogue() const { return appPath("Images/Class/config.dll"); }
    std::string albumIndex() const { return appPath("Images/MyPhoto/config.dll"); }

    TempFolder app_;
};

} // namespace palvina::test
