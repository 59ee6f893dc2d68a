/*
 * Copies the request's four fields into an AlbumBuilder on the stack, loads the album first unless
 * IsNewAlbum is exactly 1, and returns when the modal run ends.
 */
#include "albums/RunAlbumBuilder.h"

#include "albums/AlbumBuilder.h"

namespace palvina {

void RunAlbumBuilder(QWidget* owner, const AlbumBuilderRequest& request)
{
    AlbumBuilder builder(owner);
    builder.isNewAlbum = request.IsNewAlbum;
    builder.albumName = request.AlbumName;
    builder.albumFolder = request.AlbumFolder;
    builder.albumIndexPath = request.AlbumIndexPath;
    if (request.IsNewAlbum != 1) {
        builder.loadAlbum(request.AlbumIndexPath, request.AlbumName);
    }
    builder.exec();
}

} // namespace palvina
