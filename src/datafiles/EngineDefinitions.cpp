/*
 * Reads, checks and writes the scrambled engine file. kEngineKeys ties each CONF key name to its
 * EngineDefinitions member and its default, and the reader, the default text and the loaders all
 * walk that one table. Reading runs the stored bytes through ScrambleEngineBytes with the 12-bit
 * key, then through 1252 decoding, then through the INI reader; writing runs the same steps
 * backwards. EngineFileProblem runs the read path and drops the result, to vet a candidate file.
 */
#include "datafiles/EngineDefinitions.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include "base/CodePage.h"
#include "base/FileTrouble.h"
#include "base/Folders.h"
#include "base/LogLine.h"
#include "base/TXMLConfig.h"
#include "base/TextFile.h"

namespace zumbio {

// ZE stringizes the member name, so a key name and its field cannot drift apart.
#define ZE(name, def) EngineKey{#name, &EngineDefinitions::name, def}
const std::array<EngineKey, 21> kEngineKeys{{
    ZE(UOLASS, R"(summary="Salas de Salas abertas por assinante")"),
    ZE(UOLASSIN, R"(<th>(.+?)</th>)"),
    ZE(UOLASSINSTART, ">"),
    ZE(UOLASSINEND, "</"),
    ZE(UOLASSINPESSOAS, R"(<td>\b[0-9]{1,2}</td>)"),
    ZE(UOLASSINPESSOASSTART, "<td>"),
    ZE(UOLASSINPESSOASEND, "</td>"),
    ZE(UOLASSINNODE, R"(nodeid=\b[0-9]{0,10}")"),
    ZE(UOLASSINNODESTART, "nodeid="),
    ZE(UOLASSINNODEEND, "\""),
    ZE(UOLSTART, "<th><span>OCUPANTES"),
    ZE(UOLEND, "blocoFacebook"),
    ZE(UOLSALA, R"(rel="nofollow">(.+?)</a></th>)"),
    ZE(UOLSALASTART, ">"),
    ZE(UOLSALAEND, "</"),
    ZE(UOLPESSOAS, R"(<td>\b[0-9]{1,2}</td>)"),
    ZE(UOLPESSOASSTART, "<td>"),
    ZE(UOLPESSOASEND, "</td>"),
    ZE(UOLNODE, R"(nodeid=\b[0-9]{0,10}")"),
    ZE(UOLNODESTART, "nodeid="),
    ZE(UOLNODEEND, "\""),
}};
#undef ZE

namespace {
const QString kSection = QStringLiteral("CONF");
}

QByteArray ScrambleEngineBytes(const QByteArray& bytes, int key) {
  QByteArray out = bytes;
  // Only 12 bits count. Example: with key 0x0F0, byte 0 is XORed with 0x0F (the complement of
  // 0xF0) and byte 4 with 0xF0 (the complement of 0x0F). From a shift of 12 on, k >> shift is 0,
  // so bytes 12 to 31 of every 32 are XORed with 0xFF.
  const unsigned k = unsigned(key) & 0xFFF;
  for (qsizetype i = 0; i < out.size(); ++i)
    out[i] = char(quint8(out[i]) ^ quint8(~(k >> (i % 32))));
  return out;
}

int EngineFileKey() { return TXMLConfig().Read(Keys::Conexao::ChaveEngine) & 0xFFF; }

QString EngineFilePath() { return Folders::UserData() + QStringLiteral("engine.zmb"); }

namespace {

// INI as the usual readers take it: lines trimmed, ";" comments, section and
// key names ignoring case, blanks around "=" dropped, first key wins. Returns
// how many keys the text gave.
int ReadEngineKeys(const QString& iniText, EngineDefinitions& d) {
  QSet<QString> seen;
  bool inSection = false;
  for (const QString& raw : SplitLines(iniText)) {
    const QString line = raw.trimmed();
    if (line.isEmpty() || line.startsWith(u';')) continue;
    if (line.startsWith(u'[') && line.endsWith(u']')) {
      // Each header turns the section on or off, so keys after any other header are skipped until
      // a CONF header appears again.
      inSection = line.mid(1, line.size() - 2).trimmed().compare(kSection, Qt::CaseInsensitive) == 0;
      continue;
    }
    const qsizetype eq = line.indexOf(u'=');
    if (!inSection || eq < 0) continue;
    // Names are upper-cased to match kEngineKeys, so "uolsala" reads as UOLSALA; a later duplicate
    // of a name already seen is skipped, so the first one wins.
    const QString name = line.left(eq).trimmed().toUpper();
    if (seen.contains(name)) continue;
    for (const EngineKey& k : kEngineKeys) {
      if (name != QLatin1String(k.name)) continue;
      // The value keeps inner blanks and any further "=", since only the first "=" splits the
      // line.
      d.*k.field = line.mid(eq + 1).trimmed();
      seen.insert(name);
    }
  }
  // Defaults fill only keys never seen: a key present with an empty value stays empty.
  for (const EngineKey& k : kEngineKeys)
    if (!seen.contains(QLatin1String(k.name))) d.*k.field = QString::fromUtf8(k.def);
  return int(seen.size());
}

}  // namespace

EngineDefinitions ParseEngineText(const QString& iniText) {
  EngineDefinitions d;
  ReadEngineKeys(iniText, d);
  return d;
}

EngineDefinitions DecodeEngineFile(const QByteArray& stored, int key) {
  return ParseEngineText(FromAnsi(ScrambleEngineBytes(stored, key)));
}

QStringList InvalidEngineExpressions(const EngineDefinitions& d) {
  // Only these six keys are compiled; the START, END and block markers are not checked here.
  const std::pair<const char*, const QString*> expressions[] = {
      {"UOLASSIN", &d.UOLASSIN}, {"UOLASSINPESSOAS", &d.UOLASSINPESSOAS}, {"UOLASSINNODE", &d.UOLASSINNODE},
      {"UOLSALA", &d.UOLSALA},   {"UOLPESSOAS", &d.UOLPESSOAS},           {"UOLNODE", &d.UOLNODE}};
  QStringList invalid;
  for (const auto& [key, value] : expressions)
    if (!QRegularExpression(*value).isValid()) invalid << QLatin1String(key);
  return invalid;
}

QString EngineFileProblem(const QByteArray& stored, int key) {
  // The cheap size checks come first, so an empty or oversized file is refused before any
  // decoding.
  if (stored.isEmpty()) return QStringLiteral("arquivo vazio");
  if (stored.size() > kMaxEngineFileBytes) return QStringLiteral("arquivo grande demais");
  EngineDefinitions d;
  if (ReadEngineKeys(FromAnsi(ScrambleEngineBytes(stored, key)), d) == 0)
    return QStringLiteral("nenhuma chave da seção CONF");
  const QStringList invalid = InvalidEngineExpressions(d);
  if (!invalid.isEmpty()) return QStringLiteral("expressão inválida: ") + invalid.join(QStringLiteral(", "));
  return {};
}

QString DefaultEngineText() {
  QString text = QStringLiteral("[CONF]\r\n");
  for (const EngineKey& k : kEngineKeys)
    text += QLatin1String(k.name) + u'=' + QString::fromUtf8(k.def) + QStringLiteral("\r\n");
  return text;
}

bool LoadEngineDefinitions(EngineDefinitions& definitions) {
  // The reset comes first, so a false return leaves every field empty rather than holding earlier
  // values.
  definitions = EngineDefinitions();
  QFile file(EngineFilePath());
  // Only a missing file in a folder that takes no writes falls back to the built-in text; a
  // missing file elsewhere fails at open and is logged.
  if (!file.exists() && InUnwritableFolder(file.fileName())) {
    definitions = ParseEngineText(DefaultEngineText());
    return true;
  }
  if (!file.open(QIODevice::ReadOnly)) {
    LogLine(QStringLiteral("erro"),
            QStringLiteral("não foi possível abrir o arquivo de conexão. reinicie o Zumbio"));
    return false;
  }
  // No vetting happens here: a file that decodes to no CONF key yields every default.
  definitions = DecodeEngineFile(file.readAll(), EngineFileKey());
  return true;
}

bool InstallDefaultEngineFile() {
  const QString path = EngineFilePath();
  if (QFile::exists(path)) return true;
  QDir().mkpath(Folders::UserData());
  // The text becomes 1252 bytes before scrambling, the reverse of DecodeEngineFile; an existing
  // file returned true above and is never replaced.
  if (WriteFileAtomically(path, ScrambleEngineBytes(ToAnsi(DefaultEngineText()), EngineFileKey())))
    return true;
  ReportSaveFailure(path, QStringLiteral("não foi possível gravar o arquivo de conexão ") + path);
  return false;
}

}  // namespace zumbio
