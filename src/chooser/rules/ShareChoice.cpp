#include "chooser/rules/ShareChoice.h"

#include "files/GbkText.h"
#include "files/IniText.h"

namespace palvina {

bool IsBlankText(const std::string& text)
{
    // Blanks and control characters are the bytes up to 0x20; bytes of multi-byte characters
    // are all 0x80 or above, so a text with any character in it is not blank.
    for (const char c : text) {
        if (static_cast<unsigned char>(c) > 0x20) {
            return false;
        }
    }
    return true;
}

ChooserResult ShareChosen(const std::string& address, int millisecond)
{
    ChooserResult result;
    result.ChosenClass = 3;
    result.ChosenIndex = millisecond;
    result.ShareUrl = address;
    // An address that breaks a settings line (CR, LF, NUL) could not be stored, and the switch
    // would stop halfway: it is no choice either.
    const bool breaksLine = address.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
    // Nor can one longer than a settings value is read back: the address stored would not be the
    // address resumed, and a page could make the settings file huge.
    const bool tooLong = GbkLength(address) > IniText::kMaxValueBytes;
    result.Accepted = IsBlankText(address) || breaksLine || tooLong ? 0 : 1;
    return result;
}

} // namespace palvina
