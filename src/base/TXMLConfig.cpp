/*
 * Keeps INI-style settings in an XML DOM. The constructor loads the document, the Read methods
 * look up an attribute of a section element, and the Write methods change it and set modified_.
 * Flush, which the destructor also runs, saves the file atomically. When a file could not be read
 * or saved, the edited document goes into g_unsaved, a map shared by every store under g_mutex.
 * Load takes that copy before the file, so later stores in the run see the earlier changes.
 */
#include "base/TXMLConfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <optional>

#include "base/FileTrouble.h"
#include "base/Folders.h"
#include "base/TextFile.h"

namespace zumbio {
namespace {

const QString kRoot = QStringLiteral("Configuracao");

// Documents whose changes are not in their file (held, or the save failed):
// the run goes on with them. Keyed by the file's absolute path.
QMutex g_mutex;
QHash<QString, QDomDocument> g_unsaved;

// Absolute paths let a relative and an absolute name of the same file share one entry.
QString Key(const QString& fileName) { return QFileInfo(fileName).absoluteFilePath(); }

// A deep clone, since copies of a QDomDocument share one node tree: without it a store's later
// edits would change the map's entry outside the lock.
QDomDocument Copy(const QDomDocument& document) { return document.cloneNode(true).toDocument(); }

std::optional<QDomDocument> UnsavedDocument(const QString& fileName) {
  QMutexLocker lock(&g_mutex);
  const auto it = g_unsaved.constFind(Key(fileName));
  if (it == g_unsaved.constEnd()) return std::nullopt;
  return Copy(*it);
}

void KeepUnsaved(const QString& fileName, const QDomDocument& document) {
  QMutexLocker lock(&g_mutex);
  g_unsaved.insert(Key(fileName), Copy(document));
}

void ForgetUnsaved(const QString& fileName) {
  QMutexLocker lock(&g_mutex);
  if (!g_unsaved.isEmpty()) g_unsaved.remove(Key(fileName));
}

void Hold(const QString& fileName, const QString& why) {
  HoldUnreadableFile(fileName, QStringLiteral("o arquivo de configurações"), why, QStringLiteral("os valores padrão"));
}

}  // namespace

TXMLConfig::TXMLConfig() : TXMLConfig(Folders::SettingsFile()) {}

TXMLConfig::TXMLConfig(const QString& fileName) : fileName_(fileName) { Load(); }

TXMLConfig::~TXMLConfig() { Flush(); }

void TXMLConfig::Load() {
  if (auto unsaved = UnsavedDocument(fileName_)) {
    document_ = *unsaved;
    return;
  }
  document_ = QDomDocument();
  // The root exists before any read, so writes into a missing, held or unreadable file still have
  // a parent element.
  document_.appendChild(document_.createElement(kRoot));
  QFile file(fileName_);
  if (!file.exists() || IsHeldFile(fileName_)) return;
  if (!file.open(QIODevice::ReadOnly)) {
    Hold(fileName_, file.errorString());
    return;
  }
  const QByteArray bytes = file.readAll();
  file.close();
  QDomDocument read;
  QString error;
  int line = 0;
  if (read.setContent(bytes, &error, &line) && read.documentElement().tagName() == kRoot) {
    document_ = read;
    return;
  }
  // An empty parser error means the XML parsed but its root element was another one.
  QString why = error.isEmpty() ? QStringLiteral("o elemento raiz não é %1").arg(kRoot)
                                : QStringLiteral("xml inválido na linha %1: %2").arg(line).arg(error);
  const QString copy = KeepCorruptCopy(fileName_);
  if (!copy.isEmpty()) why += QStringLiteral("; cópia guardada como ") + copy;
  Hold(fileName_, why);
}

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
  // Surrounding blanks are trimmed: " 12 " reads 12, while "12x" or "abc" gives def.
  const int value = ReadString(section, key, QString::number(def)).trimmed().toInt(&ok);
  return ok ? value : def;
}

bool TXMLConfig::ReadBool(const QString& section, const QString& key, bool def) const {
  // True when the lowest 8 bits are not all zero: "256" reads false, "2" true.
  return (ReadInteger(section, key, def ? 1 : 0) & 0xFF) != 0;
}

void TXMLConfig::WriteString(const QString& section, const QString& key, const QString& value) {
  // An unchanged value leaves modified_ as it is, so a store that rewrites the same settings saves
  // nothing.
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
  WriteInteger(section, key, value ? 1 : 0);
}

void TXMLConfig::DeleteKey(const QString& section, const QString& key) {
  QDomElement e = Section(section);
  if (e.isNull() || !e.hasAttribute(key)) return;
  e.removeAttribute(key);
  modified_ = true;
}

bool TXMLConfig::Flush() {
  if (!modified_) return true;
  // Cleared before trying, so the destructor does not repeat a failed save; the changes live on in
  // g_unsaved instead.
  modified_ = false;
  if (IsHeldFile(fileName_)) {
    KeepUnsaved(fileName_, document_);
    return true;
  }
  QDir().mkpath(QFileInfo(fileName_).absolutePath());
  if (KeepBackup && QFile::exists(fileName_)) {
    // QFile::copy does not overwrite an existing file, so the old backup is removed first; the
    // backup holds the content from before this save.
    QFile::remove(fileName_ + QStringLiteral(".bak"));
    QFile::copy(fileName_, fileName_ + QStringLiteral(".bak"));
  }
  if (!WriteFileAtomically(fileName_, document_.toByteArray(2))) {
    KeepUnsaved(fileName_, document_);
    ReportSaveFailure(fileName_, QStringLiteral("não foi possível gravar o arquivo de configurações ") + fileName_);
    return false;
  }
  // Once the file holds the changes, later stores read the file rather than the memory copy.
  ForgetUnsaved(fileName_);
  return true;
}

}  // namespace zumbio
