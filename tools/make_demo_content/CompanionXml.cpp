/*
 * Builds the small UTF-8 XML document beside a picture: a picture root holding the escaped title,
 * one text element per line in the given order, and a link element only when the link is
 * non-empty.
 */
#include "CompanionXml.h"

#include "MarkupText.h"

namespace palvina::demo {

namespace {

// Each element goes on its own line, indented two spaces; only the text is escaped, so `name` must
// already be a valid tag.
void AppendElement(std::string& out, std::string_view name, std::string_view text)
{
    out += "  <";
    out += name;
    out += '>';
    out += MarkupEscaped(text);
    out += "</";
    out += name;
    out += ">\n";
}

} // namespace

std::string CompanionXml(std::string_view title, const std::vector<std::string>& lines, std::string_view link)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<picture>\n";
    AppendElement(xml, "title", title);
    for (const std::string& line : lines) {
        AppendElement(xml, "text", line);
    }
    if (!link.empty()) {
        AppendElement(xml, "link", link);
    }
    xml += "</picture>\n";
    return xml;
}

} // namespace palvina::demo
