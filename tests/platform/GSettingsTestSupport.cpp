/*
 * Sets up a private GSettings keyfile store for the whole test program and gives tests helpers to
 * read it back. A gtest global environment's SetUp makes a fresh temporary folder, points
 * XDG_CONFIG_HOME and GSETTINGS_BACKEND at it, compiles an org.nemo.desktop schema there and uses
 * it only if compiling worked, then touches GIO once. ConfigHome and NemoSchemaCompiled hold the
 * state that SettingsKeyFilePath, KeyFileValue and NemoStandInSchemaAvailable read later. When
 * kWithoutSchemasVariable is set, no schema is compiled. TearDown deletes the folder.
 */
#include "GSettingsTestSupport.h"

#include "ProcessSupport.h"

#include "platform/wallpaper/WallpaperBackend.h"
#include "platform/wallpaper/WallpaperBackends.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace palvina::test {

namespace {

// A function-local static lets the environment and the helpers share the value without depending
// on static initialization order; it stays empty until SetUp runs.
std::string& ConfigHome()
{
    static std::string folder;
    return folder;
}

// Stays false when SetUp returns early or when compiling fails.
bool& NemoSchemaCompiled()
{
    static bool compiled = false;
    return compiled;
}

// The schema source is written before the tool check, so the folder and the .xml file exist even
// when this returns false. True only when glib-compile-schemas exits with 0 and leaves
// gschemas.compiled behind.
bool CompileSchemas(const std::string& folder, const std::string& fileName, const std::string& xml)
{
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/" + fileName) << xml;
    if (!ProgramAvailable("glib-compile-schemas")) {
        return false;
    }
    return RunProgramForOutput({"glib-compile-schemas", folder}).status == 0
           && std::filesystem::exists(folder + "/gschemas.compiled");
}

class KeyFileSettingsEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        std::string pattern = "/tmp/palvina-gsettings-XXXXXX";
        // mkdtemp rewrites the six X's in place, so afterwards pattern holds the created folder's
        // path. A failed ASSERT returns from SetUp.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        ConfigHome() = pattern;
        // The keyfile backend keeps its file under XDG_CONFIG_HOME, at the path
        // SettingsKeyFilePath builds.
        setenv("XDG_CONFIG_HOME", (pattern + "/config").c_str(), 1);
        setenv("GSETTINGS_BACKEND", "keyfile", 1);
        // In this case the keyfile store is still redirected, but no schema is compiled and
        // NemoStandInSchemaAvailable stays false.
        if (RunningWithoutDesktopSchemas()) {
            return;  // the schema folders were chosen by the test that started this process
        }
        const std::string schemas = pattern + "/schemas";
        NemoSchemaCompiled() = CompileSchemas(schemas, "org.nemo.desktop.gschema.xml",
                                              "<schemalist>\n"
                                              "  <schema id=\"org.nemo.desktop\" path=\"/org/nemo/desktop/\">\n"
                                              "    <key name=\"desktop-layout\" type=\"s\">\n"
                                              "      <default>'true::false'</default>\n"
                                              "    </key>\n"
                                              "  </schema>\n"
                                              "</schemalist>\n");
        // The variable is set only on success, so after a failed compile GIO keeps its default
        // schema search.
        if (NemoSchemaCompiled()) {
            setenv("GSETTINGS_SCHEMA_DIR", schemas.c_str(), 1);
        }
        // GIO settles its store and schema folders on first use: use it now, before any test
        // points XDG_CONFIG_HOME elsewhere for files of its own.
        try {
            // Any exception from read() is swallowed, because only the side effect of starting GIO
            // matters here.
            MakeGnomeWallpaper()->read();
        } catch (...) {
        }
    }
    void TearDown() override
    {
        std::error_code ignored;
        // The error_code overload keeps a removal failure from throwing during teardown.
        std::filesystem::remove_all(ConfigHome(), ignored);
    }
};

// Registering during static initialization makes gtest run SetUp before the first test and
// TearDown after the last. gtest owns the object.
const ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new KeyFileSettingsEnvironment);

} // namespace

bool RunningWithoutDesktopSchemas()
{
    // Only the presence of the variable counts, so an empty value also selects this mode.
    return std::getenv(kWithoutSchemasVariable) != nullptr;
}

std::string SettingsKeyFilePath()
{
    // For example, a ConfigHome of /tmp/palvina-gsettings-ab12Cd gives
    // /tmp/palvina-gsettings-ab12Cd/config/glib-2.0/settings/keyfile.
    return ConfigHome() + "/config/glib-2.0/settings/keyfile";
}

std::string KeyFileValue(const std::string& group, const std::string& key)
{
    // The key file is "[group]" lines and "key=value" lines; the backend stores each value as
    // GVariant text without further escaping.
    std::ifstream in(SettingsKeyFilePath());
    std::string line;
    bool inGroup = false;
    // A "[...]" line switches inGroup on or off. The first line in the group that starts with
    // exactly key plus "=" wins, so key "a" does not match "ab=1". If the file, group or key is
    // absent, the result is "", the same as an empty value.
    while (std::getline(in, line)) {
        if (!line.empty() && line.front() == '[') {
            inGroup = line == "[" + group + "]";
        } else if (inGroup && line.rfind(key + "=", 0) == 0) {
            return line.substr(key.size() + 1);
        }
    }
    return "";
}

bool NemoStandInSchemaAvailable()
{
    // False in a process run without desktop schemas.
    return NemoSchemaCompiled();
}

std::string CompileUnrelatedSchemaFolder(const std::string& folder)
{
    const bool compiled = CompileSchemas(folder, "org.palvina.unrelated.gschema.xml",
                                         "<schemalist>\n"
                                         "  <schema id=\"org.palvina.unrelated\" path=\"/org/palvina/unrelated/\">\n"
                                         "    <key name=\"anything\" type=\"b\"><default>false</default></key>\n"
                                         "  </schema>\n"
                                         "</schemalist>\n");
    // An empty string tells the caller that compiling failed or the tool is missing.
    return compiled ? folder : std::string();
}

} // namespace palvina::test
