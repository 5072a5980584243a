#pragma once
// Where the program reads what it ships and writes what it keeps.
//
// Program folder: read-only data (pictures, sounds, menu files, phrase lists):
// <prefix>/share/zumbio/ beside the executable's bin/ folder, in the build tree
// and when installed alike. ZUMBIO_PROGRAM_FOLDER overrides it.
//
// Writable folders: below ZUMBIO_HOME in the original layout (conf/, conf/fila/,
// log/, imagem/, dados/) when that is set, else the XDG places.
// Every folder path ends with "/".
#include <QString>

namespace zumbio::Folders {

QString Program();
QString Config();
QString Queue();
QString Log();
QString Image();
QString UserData();
QString SettingsFile();
// The user's runtime folder for locks and sockets: $XDG_RUNTIME_DIR when it
// is set and usable, else a private folder in the temporary folder (0700).
QString Runtime();

// Creates the writable folders that are missing, in start-up order; the
// configuration folder is made private to the user (0700). Returns false
// when one of them could not be created.
bool EnsureAll();

// Overrides for tools and tests; an empty text restores the default rule.
void SetProgramFolder(const QString& folder);

}  // namespace zumbio::Folders
