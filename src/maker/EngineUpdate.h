#pragma once
// Replacing "engine.zmb" with the maker's newer copy. The file in use is
// never touched until a complete download has been checked: the download
// goes to a temporary file beside it, which must load as an engine file
// (EngineFileProblem) and is then renamed over it, so the room list reads
// either the old file or the new one, whole.
#include <QString>

namespace zumbio {

enum class EngineDownload {
  Replaced,        // the new file is in place
  NotDownloaded,   // the address could not be opened, or the transfer broke off
  NotAnEngineFile, // it arrived, but does not load as an engine file
  NotSaved,        // it could not be put in place
};

// Blocks until done: run it on a worker. `problem` gets what was wrong with
// a file that is not an engine file, or why it could not be saved.
EngineDownload DownloadEngineFile(const QString& address, const QString& target, int key, QString* problem);

// The file on the maker's site: "engine.zmb" at its root.
QString EngineFileAddress();

}  // namespace zumbio
