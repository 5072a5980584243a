/*
 * Keeps the maker-side state the service answers from and turns it into answer bodies.
 * LoadIncrements fills the spam-list increments from a file. Set, reached directly or through
 * SetSwitch's "name=value" text, changes one switch; Clear restores the defaults, and both report
 * a change of refuse through onRefuse. SpamListBody, AnnouncementBody and EngineFile build the
 * three answers from the switches and increments, and Record keeps the last hundred requests for
 * Requests to show.
 */
#include "chat/MakerServer.h"

#include <QFile>
#include <algorithm>

#include "base/CodePage.h"

namespace zumbio::service {
namespace {

// The definitions that read the listing pages as they are: the program's
// defaults, named by one key (a file without a key of CONF does not load).
const char kStandardEngine[] =
    "; Zumbio: definições da listagem de salas do UOL\r\n"
    "[CONF]\r\n"
    "UOLSTART=<th><span>OCUPANTES\r\n"
    "UOLEND=blocoFacebook\r\n";

// The definitions for the changed listing markup of pages/ThemePages.cpp:
// rooms as list items between <ul class="salas" ...> and the "rodape-salas"
// box, the name in class "nome-sala", the people in class "ocupantes".
const char kChangedEngine[] =
    "; Zumbio: definições da listagem de salas do UOL (nova marcação)\r\n"
    "[CONF]\r\n"
    "UOLASS=data-tipo=\"assinantes\"\r\n"
    "UOLASSIN=<strong class=\"nome-sala\">(.+?)</strong>\r\n"
    "UOLASSINSTART=>\r\n"
    "UOLASSINEND=</\r\n"
    "UOLASSINPESSOAS=<span class=\"ocupantes\">\\b[0-9]{1,3}</span>\r\n"
    "UOLASSINPESSOASSTART=ocupantes\">\r\n"
    "UOLASSINPESSOASEND=</span>\r\n"
    "UOLSTART=<ul class=\"salas\"\r\n"
    "UOLEND=rodape-salas\r\n"
    "UOLSALA=class=\"nome-sala\">(.+?)</a>\r\n"
    "UOLSALASTART=>\r\n"
    "UOLSALAEND=</\r\n"
    "UOLPESSOAS=<span class=\"ocupantes\">\\b[0-9]{1,3}</span>\r\n"
    "UOLPESSOASSTART=ocupantes\">\r\n"
    "UOLPESSOASEND=</span>\r\n";

// What a web server answers for a file it does not have: no engine file.
const char kBrokenEngine[] =
    "<html><head><title>404</title></head><body><h1>Arquivo n\xe3o encontrado</h1></body></html>\r\n";

// The notice parts Set accepts, and the order AnnouncementBody writes them in whatever order they
// were set.
const QList<QByteArray> kNoticeParts = {"title", "text", "link", "w", "h"};

// Case-sensitive: "OFF" or "False" count as on.
bool IsOff(const QString& value) {
  return value.isEmpty() || value == QLatin1String("0") || value == QLatin1String("off") ||
         value == QLatin1String("false");
}

}  // namespace

QByteArray ScrambleEngine(const QByteArray& bytes, int key) {
  QByteArray out = bytes;
  // Only the low 12 bits of the key count; since k < 4096, k >> s is 0 for s from 12 to 31, so
  // those 20 bytes of every 32 are XORed with 0xFF. Applying it twice restores the input.
  const unsigned k = unsigned(key) & 0xFFF;
  for (qsizetype i = 0; i < out.size(); ++i) out[i] = char(quint8(out[i]) ^ quint8(~(k >> (i % 32))));
  return out;
}

bool MakerServer::LoadIncrements(const QString& path, QString* error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
    return false;
  }
  // Cleared first: a reload replaces the increments rather than adding to them.
  increments_.clear();
  int line = 0;
  for (const QByteArray& raw : file.readAll().split('\n')) {
    ++line;
    // Trimming removes the "\r" of CRLF lines; blank lines and "#" lines are skipped.
    const QString text = QString::fromUtf8(raw).trimmed();
    if (text.isEmpty() || text.startsWith(u'#')) continue;
    if (text.startsWith(u'[') && text.endsWith(u']')) {
      bool ok = false;
      const int id = text.mid(1, text.size() - 2).toInt(&ok);
      // Headers are "[N]" with N positive and above the previous one: [1] then [4] loads, [4] then
      // [2] fails.
      if (!ok || id <= 0 || (!increments_.isEmpty() && id <= increments_.last().id)) {
        *error = QStringLiteral("%1:%2: increments must be numbered upwards").arg(path).arg(line);
        return false;
      }
      increments_.append(SpamIncrement{id, {}});
    } else if (increments_.isEmpty()) {
      *error = QStringLiteral("%1:%2: a word before the first increment").arg(path).arg(line);
      return false;
    } else {
      // Each other line is one word of the latest increment.
      increments_.last().words << text;
    }
  }
  return true;
}

bool MakerServer::Set(const QByteArray& name, const QString& value) {
  MakerSwitches& s = switches_;
  if (kNoticeParts.contains(name)) {
    // An empty value removes the part, so the notice disappears once every part is empty.
    if (value.isEmpty()) s.notice.remove(name);
    else s.notice[name] = value;
    return true;
  }
  if (name == "update") {
    bool ok = false;
    const int n = value.toInt(&ok);
    // Negative or non-numeric versions are refused and leave update unchanged.
    if (!ok || n < 0) return false;
    return s.update = n, true;
  }
  if (name == "engine") {
    if (value != QLatin1String("standard") && value != QLatin1String("changed") && value != QLatin1String("broken"))
      return false;
    return s.engine = value.toLatin1(), true;
  }
  if (name == "spamsplit") {
    s.spamSplit.clear();
    // An off value clears the list; otherwise each comma-separated part must be a positive
    // integer, and the offsets are kept ascending, so "300,100" stores 100, 300.
    if (IsOff(value)) return true;
    for (const QString& part : value.split(u',')) {
      bool ok = false;
      const int at = part.trimmed().toInt(&ok);
      if (!ok || at <= 0) return false;
      s.spamSplit.append(at);
    }
    std::sort(s.spamSplit.begin(), s.spamSplit.end());
    return true;
  }
  if (name == "spamfill") {
    // Off stores 0, meaning no filler.
    if (IsOff(value)) return s.spamFillKib = 0, true;
    bool ok = false;
    const int kib = value.toInt(&ok);
    if (!ok || kib < 1 || kib > 65536) return false;
    return s.spamFillKib = kib, true;
  }
  if (name == "refuse" || name == "enginecut") {
    bool& flag = name == "refuse" ? s.refuse : s.engineCut;
    const bool was = flag;
    flag = !IsOff(value);
    // The callback fires only when refuse actually changes, so setting refuse=1 twice stops
    // listening once.
    if (name == "refuse" && flag != was && onRefuse) onRefuse(flag);
    return true;
  }
  return false;
}

bool MakerServer::SetSwitch(const QString& setting) {
  const qsizetype eq = setting.indexOf(u'=');
  // -1 (no '=') and 0 (empty name) are both refused; the value keeps any further '=', so
  // "text=a=b" sets text to "a=b".
  if (eq <= 0) return false;
  return Set(setting.left(eq).toLatin1(), setting.mid(eq + 1));
}

void MakerServer::Clear() {
  const bool refused = switches_.refuse;
  // Restoring defaults turns refuse off, so onRefuse is called only if it was on.
  switches_ = MakerSwitches();
  if (refused && onRefuse) onRefuse(false);
}

QJsonObject MakerServer::ToJson() const {
  const MakerSwitches& s = switches_;
  QJsonObject notice;
  for (auto it = s.notice.begin(); it != s.notice.end(); ++it) notice[QString::fromLatin1(it.key())] = it.value();
  QJsonArray split;
  for (int at : s.spamSplit) split.append(at);
  // 0 when no increments are loaded.
  int newest = increments_.isEmpty() ? 0 : increments_.last().id;
  return {{"update", s.update},       {"engine", QString::fromLatin1(s.engine)}, {"notice", notice},
          {"spamsplit", split},       {"spamfill", s.spamFillKib},               {"refuse", s.refuse},
          {"enginecut", s.engineCut}, {"newest_increment", newest}};
}

QByteArray MakerServer::SpamListBody(const QByteArray& idText) const {
  bool ok = false;
  const int asked = idText.trimmed().toInt(&ok);
  // An unreadable identifier counts as 0, so the client receives every increment.
  const int known = ok ? asked : 0;
  // Example: increments 1, 2 and 5 with id 2 give the words of 5 and <id>5; id 7 gives no words
  // and <id>7, the identifier it sent.
  int newest = known;
  QStringList words;
  for (const SpamIncrement& increment : increments_) {
    if (increment.id <= known) continue;
    words << increment.words;
    newest = increment.id;
  }
  QByteArray block;
  for (const QString& word : words) block += ToAnsi(word) + "\r\n";
  // Each filler line is 32 bytes (22, then 8 digits, then CRLF), so each KiB is exactly 32 lines;
  // 65536 KiB needs 2097152 lines, within 8 digits.
  for (qint64 n = 0, filled = 0; filled < qint64(switches_.spamFillKib) * 1024; ++n) {
    const QByteArray filler = "palavra-de-enchimento-" + QByteArray::number(n).rightJustified(8, '0') + "\r\n";
    block += filler;
    filled += filler.size();
  }
  return "<html><body>\r\n<id>" + QByteArray::number(newest) + "</id>\r\n<inicio>\r\n" + block +
         "<fim>\r\n</body></html>\r\n";
}

QByteArray MakerServer::AnnouncementBody() const {
  // The update tag is always present; the msg block only when some notice part is set.
  QByteArray body = "<update>" + QByteArray::number(switches_.update) + "</update>\r\n";
  if (switches_.notice.isEmpty()) return body;
  body += "<msg>";
  for (const QByteArray& part : kNoticeParts)
    if (switches_.notice.contains(part))
      body += '<' + part + '>' + ToAnsi(switches_.notice[part]) + "</" + part + '>';
  return body + "</msg>\r\n";
}

QByteArray MakerServer::EngineFile() const {
  // The broken file goes out as plain page text, not scrambled.
  if (switches_.engine == "broken") return kBrokenEngine;
  return ScrambleEngine(switches_.engine == "changed" ? kChangedEngine : kStandardEngine, kEngineKey);
}

void MakerServer::Record(const QByteArray& method, const QByteArray& target, const QJsonObject& headers) {
  // Only the newest 100 are kept; older ones drop from the front.
  requests_.append(QJsonObject{{"method", QString::fromLatin1(method)},
                               {"target", QString::fromLatin1(target)},
                               {"headers", headers}});
  while (requests_.size() > 100) requests_.removeFirst();
}

}  // namespace zumbio::service
