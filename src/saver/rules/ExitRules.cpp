/*
 * Checks move, then click, then key; the first rule that is on and matches gives true, and
 * otherwise false.
 */
#include "saver/rules/ExitRules.h"

namespace palvina {

bool EndsShow(const ExitRules& rules, ScreenPoint start, ScreenPoint now, InputKind kind)
{
    if (rules.move && (now.x != start.x || now.y != start.y)) {
        return true;
    }
    if (rules.click && (kind == InputKind::LeftPress || kind == InputKind::RightPress)) {
        return true;
    }
    return rules.key && kind == InputKind::KeyPress;
}

} // namespace palvina
