#pragma once

#include <string>
#include <string_view>

namespace palvina::demo {

// The text with the markup characters & < > " ' escaped, for HTML and XML alike.
std::string MarkupEscaped(std::string_view text);

} // namespace palvina::demo
