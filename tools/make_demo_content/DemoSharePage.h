#pragma once

#include "DemoContent.h"

#include <cstddef>
#include <string>

namespace palvina::demo {

// Where shared album `n` is served: `site` + "PalvinaDown/Share/<n>/" (the play list's WebSite).
std::string SharedAlbumFolderUrl(const std::string& site, std::size_t n);

// The shared-albums page (UTF-8 HTML) that the chooser shows: one entry per shared album with
// its title, picture count and first picture, each a link with the id "share<n>" and a
// data-address naming the album's play list; a click hands that address to the chooser through
// window.kestovaChoose. Sized for the chooser's page (about 715 x 428) without scrolling.
std::string ShareIndexHtml(const DemoPlan& plan, const std::string& site);

} // namespace palvina::demo
