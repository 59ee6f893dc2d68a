#include "albums/AlbumBuilder.h"

#include "albums/TFrmLoadImg.h"

namespace palvina {

void RunAlbumBuilder(QWidget* owner, const AlbumBuilderRequest& request)
{
    TFrmLoadImg builder(owner);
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
