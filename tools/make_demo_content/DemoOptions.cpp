/*
 * Turns the command line into DemoOptions and checks it. Defaults are set first, then each
 * argument either sets a flag, consumes the next argument as its value, or becomes the single
 * output folder. The finished options are then validated as a whole, and the site gets a trailing
 * slash. Every rejection is a std::invalid_argument, which the caller prints with kDemoUsage.
 */
#include "DemoOptions.h"

#include <stdexcept>
#include <string_view>

namespace palvina::demo {

// PALVINA_DEMO_VERSION is pasted between literals, so it must expand to a string literal.
const char* const kDemoUsage =
    "usage: palvina-make-demo OUTPUT_DIR [--version VER] [--site URL] [--small] [--starter N]\n"
    "  --version VER  version in the update descriptor (default " PALVINA_DEMO_VERSION ", this build's)\n"
    "  --site URL     address of OUTPUT_DIR on the demo server, for the shared albums' WebSite\n"
    "                 (default http://127.0.0.1:8000/)\n"
    "  --small        few and small pictures, for tests\n"
    "  --starter N    instead of the server tree, a program folder's starter set: the catalogue\n"
    "                 and wallpaper channel 0 with its first N pictures (1 to 10), in\n"
    "                 OUTPUT_DIR/Images/\n"
    "Writes OUTPUT_DIR/PalvinaDown/, replacing an earlier tree there, and the shared-albums\n"
    "page OUTPUT_DIR/share/index.html.\n";

namespace {

// Values end up on one line of an INI file.
bool IsOneLine(std::string_view text)
{
    for (const char c : text) {
        // The unsigned cast lets UTF-8 bytes at 0x80 and above through, while tab, CR, LF, the
        // other control codes and DEL are rejected.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            return false;
        }
    }
    return true;
}

bool IsHttpAddress(std::string_view text)
{
    for (const std::string_view scheme : {"http://", "https://"}) {
        if (text.starts_with(scheme) && text.size() > scheme.size()) {
            return true;
        }
    }
    return false;
}

} // namespace

DemoOptions ParseDemoArguments(const std::vector<std::string>& args)
{
    DemoOptions options;
    // Defaults come before the loop so options override them; a repeated option keeps its last
    // value.
    options.version = PALVINA_DEMO_VERSION;
    options.site = "http://127.0.0.1:8000/";
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--small") {
            options.small = true;
        } else if (arg == "--starter") {
            if (i + 1 == args.size()) {
                throw std::invalid_argument(arg + " needs a value");
            }
            const std::string& count = args[++i];
            // At most two characters and digits only are checked before stoi, so stoi never sees a
            // sign or an overflowing number: "07" gives 7, while "0", "11", "1x" and "123" are
            // rejected.
            if (count.size() > 2 || count.find_first_not_of("0123456789") != std::string::npos
                || std::stoi(count) < 1 || std::stoi(count) > 10) {
                throw std::invalid_argument("--starter needs a count from 1 to 10");
            }
            options.starter = std::stoi(count);
        } else if (arg == "--version" || arg == "--site") {
            // The next argument is taken as the value even if it starts with '-': "--version
            // --small" sets the version to "--small".
            if (i + 1 == args.size()) {
                throw std::invalid_argument(arg + " needs a value");
            }
            (arg == "--version" ? options.version : options.site) = args[++i];
        } else if (arg.starts_with('-')) {
            // Any other argument starting with '-', including a lone "-", is refused rather than
            // taken as a folder.
            throw std::invalid_argument("unknown option " + arg);
        } else if (options.outputDir.empty()) {
            options.outputDir = arg;
        } else {
            throw std::invalid_argument("more than one output folder: " + arg);
        }
    }
    if (options.outputDir.empty()) {
        throw std::invalid_argument("no output folder given");
    }
    if (options.version.empty() || !IsOneLine(options.version)) {
        throw std::invalid_argument("the version must be a non-empty text on one line");
    }
    if (!IsHttpAddress(options.site) || !IsOneLine(options.site)) {
        throw std::invalid_argument("the site must be an http:// or https:// address");
    }
    if (!options.site.ends_with('/')) {
        options.site += '/';
    }
    return options;
}

} // namespace palvina::demo
