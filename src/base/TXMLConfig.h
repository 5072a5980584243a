#pragma once
// The settings store: one XML file addressed like an INI file. The root element
// "Configuracao" holds one element per section; every key is an attribute of
// its section's element. Each user creates a short-lived store, reads and
// writes what it needs and lets it go; the file is saved on destruction when
// anything changed.
//
// A file that exists but cannot be read (no permission, not valid XML, not
// UTF-8, another root) never stops the program and is never written over in
// that run: it is logged and held (FileTrouble.h), an unparseable one is
// copied beside as "<name>.corrupt", and the program runs on defaults. What
// the run writes into a held file, or into one it could not save, lives on in
// memory for the rest of the run, so every later store reads it back. A stored
// text that is not an integer reads as the default of an integer or boolean key.
#include <QDomDocument>
#include <QString>

#include "base/SettingsKeys.h"

namespace zumbio {

class TXMLConfig {
 public:
  TXMLConfig();                                  // the default settings file
  explicit TXMLConfig(const QString& fileName);  // any file
  ~TXMLConfig();                                 // Flush
  TXMLConfig(const TXMLConfig&) = delete;
  TXMLConfig& operator=(const TXMLConfig&) = delete;

  QString ReadString(const QString& section, const QString& key, const QString& def) const;
  int ReadInteger(const QString& section, const QString& key, int def) const;
  bool ReadBool(const QString& section, const QString& key, bool def) const;
  void WriteString(const QString& section, const QString& key, const QString& value);
  void WriteInteger(const QString& section, const QString& key, int value);
  void WriteBool(const QString& section, const QString& key, bool value);
  // Removes the key (a section left without keys stays); nothing when absent.
  void DeleteKey(const QString& section, const QString& key);

  // Typed keys carry their section, name and read default (SettingsKeys.h).
  QString Read(const TextKey& k) const { return ReadString(k.section, k.key, k.def); }
  int Read(const IntKey& k) const { return ReadInteger(k.section, k.key, k.def); }
  bool Read(const BoolKey& k) const { return ReadBool(k.section, k.key, k.def); }
  void Write(const TextKey& k, const QString& v) { WriteString(k.section, k.key, v); }
  void Write(const IntKey& k, int v) { WriteInteger(k.section, k.key, v); }
  void Write(const BoolKey& k, bool v) { WriteBool(k.section, k.key, v); }
  void Delete(const TextKey& k) { DeleteKey(k.section, k.key); }

  // Saves when modified; false when the file could not be written (logged).
  // A held file is not written: the changes stay in memory for the run.
  bool Flush();

  bool Modified() const { return modified_; }
  const QString& FileName() const { return fileName_; }
  bool KeepBackup = false;

 private:
  QDomElement Section(const QString& section) const;
  void Load();

  QString fileName_;
  QDomDocument document_;
  bool modified_ = false;
};

}  // namespace zumbio
