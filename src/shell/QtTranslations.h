#pragma once

class QCoreApplication;

namespace palvina {

// The program speaks Chinese whatever the session's language: Qt's own texts (the Yes/No
// buttons of a question box, the folder picker) are loaded in simplified Chinese from Qt's
// translations folder. Returns false, leaving Qt's English texts, when they are not installed.
bool InstallChineseQtTexts(QCoreApplication& application);

} // namespace palvina
