#include "albums/RunAlbumBuilder.h"

#include "albums/AlbumBuilder.h"

namespace palvina {

void RunAlbumBuilder(QWidget* owner, const AlbumBuilderRequest& request)
{
    AlbumBuilder builder(owner);
    builder.IsNewAlbum = request.IsNewAlbum;
    builder.AlbumName = request.AlbumName;
    builder.AlbumFolder = request.AlbumFolder;
    builder.AlbumIndexPath = request.AlbumIndexPath;
    if (request.IsNewAlbum != 1) {
        builder.LoadAlbum(request.AlbumIndexPath, request.AlbumName);
    }
    builder.exec();
}

} // namespace palvina
