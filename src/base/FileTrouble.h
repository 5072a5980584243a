#pragma once
// What the program does when the user's own files and folders fail it. The
// lines go to the system log under "erro"; those found at start-up are kept
// until the log exists (LogLineKept).
//
// Held files. The settings, the word lists and the corrector table are read
// at start and written back later. When such a file exists but cannot be
// read (no permission, not the form it must have), the program runs on its
// defaults instead, and writing those back would lose what the user had. The
// file is held for the rest of the run: the reader says so once, the program
// runs on defaults, and no write of this run goes over it
// (WriteFileAtomically refuses it too).
//
// Folders that take no writes. A folder the program cannot write in (read-
// only, or missing and impossible to create) is said once, in one line,
// instead of one failure line per file and per save.
//
// Stale temporaries. A save that was killed half-way (kill -9, power loss)
// can leave its temporary beside the file: "<name>." followed by six
// letters, as the atomic writer names them. Only the names the program
// writes, in its own folders, are looked at; an ending of six lower-case
// letters is left alone, since it is more likely a word somebody chose
// ("zumbio_conf.xml.backup") than a temporary (whose letters are random
// capitals and small letters).
#include <QString>
#include <QStringList>

namespace zumbio {

// Holds the file and, the first time, logs: what could not be read (`what`,
// "o arquivo de configurações"), why, and what the program uses `instead`
// ("os valores padrão"). Returns whether the file was newly held.
bool HoldUnreadableFile(const QString& path, const QString& what, const QString& why, const QString& instead);
bool IsHeldFile(const QString& path);

// Keeps a copy of a file that could not be parsed beside it, as
// "<name>.corrupt" (or ".corrupt.2" up to ".corrupt.9" when an older copy
// with other contents is there; a copy with the same contents is reused).
// Returns the copy's file name, or empty when none could be made.
QString KeepCorruptCopy(const QString& path);

// The writable folders (configuration, queue, log, image, user data) are
// created when missing; the ones that still cannot be written are said in
// one line, once per run.
void ReportUnwritableFolders();
// Whether the file's folder was found not to take writes in this run.
bool InUnwritableFolder(const QString& path);

// Reports a failed save of the file: `text` under the tag, and on standard
// error too (a failure at exit happens while the log window closes), unless
// the log is mirrored there already. Nothing when the file's folder was said
// to take no writes; when the failure shows that the folder takes none, that
// is said instead. A file whose failure was reported is not reported again
// until it has been saved once more.
void ReportSaveFailure(const QString& path, const QString& text, const QString& tag = QStringLiteral("erro"));
// The writer's word that the file was saved.
void NoteSaved(const QString& path);

// Removes the stale temporaries of the program's files from its writable
// folders; returns how many were removed. Run only while this process holds
// the single-instance lock, so no other run of the program is saving.
int RemoveStaleTemporaries();

}  // namespace zumbio
