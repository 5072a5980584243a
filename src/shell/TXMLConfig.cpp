/*
 * Keeps the settings as an XML document in memory: a root element "Configuracao", one child
 * element per section and one attribute per key. The constructor loads the file, and every read
 * and write finds its section through Section. A write marks the document modified only when a
 * value really changes. Flush, which the destructor also runs, writes the file only when the
 * document is modified.
 */
#include "shell/TXMLConfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "shell/Folders.h"
#include "shell/LogLine.h"
#include "shell/TextFile.h"

namespace zumbio {
namespace {
const QString kRoot = QStringLiteral("Configuracao");
}

TXMLConfig::TXMLConfig() : TXMLConfig(Folders::SettingsFile()) {}

TXMLConfig::TXMLConfig(const QString& fileName) : fileName_(fileName) { Load(); }

TXMLConfig::~TXMLConfig() { Flush(); }

void TXMLConfig::Load() {
  QFile file(fileName_);
  // A missing or unopenable file skips to the fresh empty root below, and nothing is logged.
  if (file.exists() && file.open(QIODevice::ReadOnly)) {
    const QByteArray bytes = file.readAll();
    file.close();
    QString error;
    int line = 0;
    // A file that parses but has a different root element is treated as invalid too.
    if (document_.setContent(bytes, &error, &line) && document_.documentElement().tagName() == kRoot)
      return;
    // An older ".corrupt" copy is removed first, because QFile::rename does not overwrite an
    // existing file.
    const QString corrupt = fileName_ + QStringLiteral(".corrupt");
    QFile::remove(corrupt);
    QFile::rename(fileName_, corrupt);
    LogLine(QStringLiteral("erro"),
            QStringLiteral("arquivo de configurações inválido (%1, linha %2); guardado como %3 e "
                           "substituído pelos valores padrão")
                .arg(error)
                .arg(line)
                .arg(QFileInfo(corrupt).fileName()));
  }
  // After this, the document holds only an empty root. The next Flush rewrites the file with just
  // the values written since loading.
  document_ = QDomDocument();
  document_.appendChild(document_.createElement(kRoot));
}

// This returns the first element with that tag. A later duplicate section in the file is never
// read or written.
QDomElement TXMLConfig::Section(const QString& section) const {
  for (QDomElement e = document_.documentElement().firstChildElement(); !e.isNull();
       e = e.nextSiblingElement())
    if (e.tagName() == section) return e;
  return {};
}

QString TXMLConfig::ReadString(const QString& section, const QString& key, const QString& def) const {
  const QDomElement e = Section(section);
  if (e.isNull() || !e.hasAttribute(key)) return def;
  return e.attribute(key);
}

int TXMLConfig::ReadInteger(const QString& section, const QString& key, int def) const {
  bool ok = false;
  // The default goes in as text, so a missing key parses back to def. A present value that is not
  // a number, like "abc" or "", also gives def.
  const int value = ReadString(section, key, QString::number(def)).trimmed().toInt(&ok);
  return ok ? value : def;
}

bool TXMLConfig::ReadBool(const QString& section, const QString& key, bool def) const {
  // True when the lowest 8 bits are not all zero: "256" reads false, "2" true.
  return (ReadInteger(section, key, def ? 1 : 0) & 0xFF) != 0;
}

void TXMLConfig::WriteString(const QString& section, const QString& key, const QString& value) {
  // A missing key reads as empty here, so writing "" to a missing key creates nothing and leaves
  // the document unmodified.
  if (ReadString(section, key, QString()) == value) return;
  QDomElement e = Section(section);
  if (e.isNull()) {
    e = document_.createElement(section);
    document_.documentElement().appendChild(e);
  }
  e.setAttribute(key, value);
  modified_ = true;
}

void TXMLConfig::WriteInteger(const QString& section, const QString& key, int value) {
  WriteString(section, key, QString::number(value));
}

void TXMLConfig::WriteBool(const QString& section, const QString& key, bool value) {
  // Bools are stored as "1" or "0", which ReadBool reads back through its low-bits test.
  WriteInteger(section, key, value ? 1 : 0);
}

void TXMLConfig::DeleteKey(const QString& section, const QString& key) {
  QDomElement e = Section(section);
  // Deleting a missing key or section changes nothing and does not mark the document modified.
  if (e.isNull() || !e.hasAttribute(key)) return;
  e.removeAttribute(key);
  modified_ = true;
}

bool TXMLConfig::Flush() {
  // With nothing modified, this reports success without touching the disk.
  if (!modified_) return true;
  QDir().mkpath(QFileInfo(fileName_).absolutePath());
  // The ".bak" is copied from the file before it is overwritten, so it holds the settings as they
  // were before this flush. The old ".bak" is removed first, because QFile::copy does not
  // overwrite.
  if (KeepBackup && QFile::exists(fileName_)) {
    QFile::remove(fileName_ + QStringLiteral(".bak"));
    QFile::copy(fileName_, fileName_ + QStringLiteral(".bak"));
  }
  // On failure, modified_ stays true, so a later Flush tries again. The destructor's call ignores
  // the result.
  if (!WriteFileAtomically(fileName_, document_.toByteArray(2))) {
    LogLine(QStringLiteral("erro"),
            QStringLiteral("não foi possível gravar o arquivo de configurações ") + fileName_);
    return false;
  }
  modified_ = false;
  return true;
}

}  // namespace zumbio
