#pragma once

#include <QString>

class QWidget;

namespace palvina {

// The modal folder picker: `title` is shown as the dialog's caption, `root` is the folder
// shown first when there is no pre-selection (empty: the home folder), `folder` is the folder
// to pre-select on entry (dropped when it is not an existing folder) and the chosen folder's
// full path on return. Returns true when a folder was picked; otherwise false, with `folder`
// empty or still the existing pre-selection. Only folders can be chosen. `owner` may be null.
bool BrowseForFolder(const QString& title, const QString& root, QString& folder,
                     QWidget* owner = nullptr);

} // namespace palvina
