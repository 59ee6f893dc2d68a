#pragma once

#include "albums/AlbumBuilderRequest.h"

class QWidget;

namespace palvina {

// Runs the album builder for the album list: creates AlbumBuilder over `owner`, gives it the
// request's fields, loads the album for an edit (an album that cannot be loaded throws, and the
// builder is not shown), shows it modally and destroys it when it closes.
void RunAlbumBuilder(QWidget* owner, const AlbumBuilderRequest& request);

} // namespace palvina
