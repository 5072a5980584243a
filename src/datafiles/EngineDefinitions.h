#pragma once
// "engine.zmb": the markers and expressions with which the UOL room list reads
// the service's listing pages, kept in a file so that a change of the pages
// needs only a new file (downloaded from the maker's site), not a new program.
//
// The file lives in the user data folder, scrambled byte by byte; unscrambled
// it is INI text whose section CONF holds the keys below. A missing key takes
// its default; other sections and keys are ignored.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>

namespace zumbio {

struct EngineDefinitions {
  QString UOLASS;  // marker of a subscribers' theme page
  QString UOLASSIN, UOLASSINSTART, UOLASSINEND;
  QString UOLASSINPESSOAS, UOLASSINPESSOASSTART, UOLASSINPESSOASEND;
  QString UOLASSINNODE, UOLASSINNODESTART, UOLASSINNODEEND;
  QString UOLSTART, UOLEND;  // the block of the page that holds the rooms
  QString UOLSALA, UOLSALASTART, UOLSALAEND;
  QString UOLPESSOAS, UOLPESSOASSTART, UOLPESSOASEND;
  QString UOLNODE, UOLNODESTART, UOLNODEEND;

  bool operator==(const EngineDefinitions&) const = default;
};

struct EngineKey {
  const char* name;                     // key in section CONF
  QString EngineDefinitions::*field;
  const char* def;                      // value when the key is missing
};
extern const std::array<EngineKey, 21> kEngineKeys;

// The byte scrambler of the stored form: byte i is XORed with the complement
// of the low 8 bits of (key >> (i mod 32)). Its own inverse.
QByteArray ScrambleEngineBytes(const QByteArray& bytes, int key);

// The key of the stored form: "Chave_Engine" of "Conexão", 12 bits.
int EngineFileKey();

// User data folder + "engine.zmb".
QString EngineFilePath();

// Reads the CONF keys of INI text, each with its default when missing.
EngineDefinitions ParseEngineText(const QString& iniText);

// Unscrambles a stored file's bytes (1252 text inside) and parses them.
EngineDefinitions DecodeEngineFile(const QByteArray& stored, int key);

// The keys of the definitions whose values are expressions that cannot be
// compiled.
QStringList InvalidEngineExpressions(const EngineDefinitions& definitions);

// Why the stored bytes are not an engine file that could replace the one in
// use, or an empty text when they are one. A file that decodes to no key of
// section CONF (an error page, another file, the wrong key) would silently
// run on the defaults; one with an expression that cannot be compiled would
// empty the list. Neither may take the place of a working file.
QString EngineFileProblem(const QByteArray& stored, int key);
inline constexpr qsizetype kMaxEngineFileBytes = 1024 * 1024;

// The plain INI text of our built-in copy: every key with its default.
QString DefaultEngineText();

// Empties the definitions, then fills them from the file. When the file
// cannot be read it logs the fault and leaves every value empty (false). A
// file missing because its folder takes no writes (said once already) is no
// fault to report: the built-in copy it would have held is read instead, and
// a restart could not help.
bool LoadEngineDefinitions(EngineDefinitions& definitions);

// Writes the built-in copy in stored form when the file is missing. False
// when the file was missing and could not be written (logged).
bool InstallDefaultEngineFile();

}  // namespace zumbio
