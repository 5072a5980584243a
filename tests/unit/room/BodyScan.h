#pragma once
// An independent reading of body HTML the way a browser's tokenizer reads it
// (tags, attributes with their character references decoded, comments,
// script and other raw-text elements), and the check that the room's body
// keeps to its safe form: no script but the program's own, no event handler
// but on the program's own links, no script address, no frame, plug-in or
// document-level element, nothing left open at the end.
//
// Used by the render tests and by the render fuzz target; header only and
// free of the test framework.
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace zumbio::test {

struct ScannedTag {
  QString name;  // ASCII lower case
  bool end = false;
  QList<std::pair<QString, QString>> attributes;  // name, decoded value
  QString rawText;                                // content of script, style and the like
};

struct BodyScan {
  QList<ScannedTag> tags;
  QString openAtEnd;  // empty, or what the text ended inside ("tag", "comment", "script"...)
};

namespace scan_detail {

inline bool Space(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; }
inline bool Letter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
inline QString Lower(const QString& s) {
  QString out = s;
  for (QChar& c : out)
    if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + 32);
  return out;
}

inline QString Decode(const QString& v) {
  static const QList<std::pair<QString, QChar>> named = {
      {"amp", u'&'},   {"lt", u'<'},    {"gt", u'>'},      {"quot", u'"'},  {"apos", u'\''},  {"colon", u':'},
      {"Tab", u'\t'},  {"NewLine", u'\n'}, {"nbsp", QChar(0xA0)}, {"lpar", u'('}, {"rpar", u')'}, {"sol", u'/'},
      {"semi", u';'},  {"comma", u','}, {"period", u'.'},  {"equals", u'='}, {"quest", u'?'}, {"num", u'#'},
  };
  QString out;
  for (qsizetype i = 0; i < v.size(); ++i) {
    if (v[i] != u'&') {
      out += v[i];
      continue;
    }
    qsizetype j = i + 1;
    if (j < v.size() && v[j] == u'#') {
      ++j;
      const bool hex = j < v.size() && (v[j] == u'x' || v[j] == u'X');
      if (hex) ++j;
      qsizetype k = j;
      while (k < v.size() && (hex ? QStringLiteral("0123456789abcdefABCDEF").contains(v[k]) : v[k].isDigit()) &&
             v[k].unicode() < 128)
        ++k;
      if (k == j) {
        out += u'&';
        continue;
      }
      bool ok = false;
      uint code = v.mid(j, std::min<qsizetype>(k - j, 8)).toUInt(&ok, hex ? 16 : 10);
      if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
      const char32_t c32 = code;
      out += QString::fromUcs4(&c32, 1);
      i = (k < v.size() && v[k] == u';') ? k : k - 1;
      continue;
    }
    bool matched = false;
    for (const auto& [name, ch] : named) {
      if (QStringView(v).mid(j, name.size()) == name) {
        out += ch;
        qsizetype k = j + name.size();
        i = (k < v.size() && v[k] == u';') ? k : k - 1;
        matched = true;
        break;
      }
    }
    if (!matched) out += u'&';
  }
  return out;
}

}  // namespace scan_detail

inline BodyScan ScanBody(const QString& s) {
  using namespace scan_detail;
  BodyScan result;
  const qsizetype n = s.size();
  qsizetype i = 0;
  while (i < n) {
    if (s[i] != u'<') {
      ++i;
      continue;
    }
    if (QStringView(s).mid(i, 4) == u"<!--") {
      qsizetype body = i + 4;
      if (QStringView(s).mid(body, 1) == u">") { i = body + 1; continue; }
      if (QStringView(s).mid(body, 2) == u"->") { i = body + 2; continue; }
      // The comment ends at the first "-->" or "--!>".
      qsizetype end = -1;
      for (qsizetype d = s.indexOf(QStringLiteral("--"), body); d >= 0 && end < 0;
           d = s.indexOf(QStringLiteral("--"), d + 1)) {
        if (QStringView(s).mid(d + 2, 1) == u">") end = d + 3;
        else if (QStringView(s).mid(d + 2, 2) == u"!>") end = d + 4;
      }
      if (end < 0) { result.openAtEnd = "comment"; return result; }
      i = end;
      continue;
    }
    const QChar next = i + 1 < n ? s[i + 1] : QChar();
    const bool endTag = next == u'/';
    const QChar first = i + (endTag ? 2 : 1) < n ? s[i + (endTag ? 2 : 1)] : QChar();
    if (next == u'!' || next == u'?' || (endTag && !first.isNull() && !Letter(first) && first != u'>')) {
      const qsizetype close = s.indexOf(u'>', i + 1);
      if (close < 0) { result.openAtEnd = "bogus comment"; return result; }
      i = close + 1;
      continue;
    }
    if (endTag && first == u'>') { i += 3; continue; }
    if (!Letter(first)) { ++i; continue; }
    ScannedTag tag;
    tag.end = endTag;
    qsizetype j = i + (endTag ? 2 : 1);
    const qsizetype nameStart = j;
    while (j < n && !Space(s[j]) && s[j] != u'/' && s[j] != u'>') ++j;
    tag.name = Lower(s.mid(nameStart, j - nameStart));
    bool closed = false;
    while (j < n) {
      while (j < n && (Space(s[j]) || s[j] == u'/')) ++j;
      if (j >= n) break;
      if (s[j] == u'>') { closed = true; ++j; break; }
      const qsizetype a = j++;
      while (j < n && !Space(s[j]) && s[j] != u'/' && s[j] != u'>' && s[j] != u'=') ++j;
      QString name = Lower(s.mid(a, j - a)), value;
      qsizetype k = j;
      while (k < n && Space(s[k])) ++k;
      if (k < n && s[k] == u'=') {
        j = k + 1;
        while (j < n && Space(s[j])) ++j;
        if (j >= n) break;
        if (s[j] == u'"' || s[j] == u'\'') {
          const qsizetype close = s.indexOf(s[j], j + 1);
          if (close < 0) { j = n; break; }
          value = s.mid(j + 1, close - j - 1);
          j = close + 1;
        } else {
          const qsizetype v = j;
          while (j < n && !Space(s[j]) && s[j] != u'>') ++j;
          value = s.mid(v, j - v);
        }
      }
      bool seen = false;
      for (const auto& [n2, v2] : tag.attributes) seen = seen || n2 == name;
      if (!seen) tag.attributes.append({name, Decode(value)});
    }
    if (!closed) { result.openAtEnd = "tag"; return result; }
    i = j;
    static const QStringList raw{"script", "style", "xmp", "iframe", "noembed", "noframes", "noscript", "title", "textarea"};
    if (!tag.end && tag.name == u"plaintext") { result.tags.append(tag); result.openAtEnd = "plaintext"; return result; }
    if (!tag.end && raw.contains(tag.name)) {
      qsizetype at = i;
      for (;;) {
        at = s.indexOf(QStringLiteral("</") + tag.name, at, Qt::CaseInsensitive);
        if (at < 0) break;
        const qsizetype after = at + 2 + tag.name.size();
        if (after < n && (Space(s[after]) || s[after] == u'/' || s[after] == u'>')) break;
        at = after;
      }
      if (at < 0) { result.tags.append(tag); result.openAtEnd = tag.name; return result; }
      tag.rawText = s.mid(i, at - i);
      i = at;
    }
    result.tags.append(tag);
  }
  return result;
}

// The program's own handlers: the delete button, the size hint's link and
// the window.external calls with single-quoted, escaped arguments.
inline bool IsProgramHandler(const QString& tagName, const QString& attribute, const QString& value) {
  // One single-quoted literal, or several joined by " + " (the way the word
  // "script" is broken inside arguments).
  // (U+2028 and U+2029 may stand in a string literal: the engine is newer than 2019.)
  static const QString literal = QStringLiteral(R"('(?:[^'\\\r\n]++|\\.)*+')");
  static const QString arg = literal + QStringLiteral("(?: \\+ ") + literal + QStringLiteral(")*");
  static const QRegularExpression forms(
      QStringLiteral("^(?:deleteline\\(this\\)|window\\.external\\.LimpaBody|"
                     "window\\.external\\.(?:NickClick|ImgClick|QuoteClick|TubeClick)\\(%1\\)|"
                     "window\\.external\\.Camera\\(%1\\);|"
                     "window\\.external\\.playmidi\\(%1,%1,%1\\))$")
          .arg(arg));
  return tagName == u"a" && attribute == u"onclick" && forms.match(value).hasMatch();
}

inline bool IsScriptAddress(const QString& value) {
  QString bare;
  for (QChar c : value)
    if (c.unicode() > 0x20 && c.unicode() != 0x7F) bare += c;
  bare = scan_detail::Lower(bare);
  for (const char* scheme : {"javascript:", "vbscript:", "livescript:", "data:"})
    if (bare.startsWith(QLatin1String(scheme))) return true;
  return false;
}

// What is wrong with a piece of body HTML. `allowedScripts` are expressions
// that a script element's whole text must match; a script loaded from an
// address is never allowed here. With `balanced`, every element the piece
// opens must be closed in it.
inline QStringList BodyViolations(const QString& html, const QList<QRegularExpression>& allowedScripts,
                                  bool balanced = true) {
  static const QStringList forbidden{"iframe", "frame", "frameset", "applet", "meta", "base", "link", "form",
                                     "svg", "math", "template", "textarea", "xmp", "plaintext", "noscript",
                                     "title", "input", "button", "select"};
  static const QStringList videoParts{"object", "param", "embed"};
  static const QStringList voids{"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta",
                                 "param", "source", "track", "wbr"};
  static const QStringList addresses{"href", "src", "background", "action", "formaction", "data", "poster",
                                     "codebase", "dynsrc", "lowsrc", "xlink:href", "srcdoc", "value"};
  QStringList problems;
  const BodyScan scan = ScanBody(html);
  if (!scan.openAtEnd.isEmpty()) problems << "the text ends inside a " + scan.openAtEnd;
  QStringList open;
  for (const ScannedTag& tag : scan.tags) {
    if (tag.end) {
      if (voids.contains(tag.name)) continue;
      const qsizetype at = open.lastIndexOf(tag.name);
      if (at >= 0) open = open.mid(0, at);
      continue;
    }
    if (!voids.contains(tag.name) && tag.name != u"script" && tag.name != u"style") open << tag.name;
    if (forbidden.contains(tag.name)) problems << "element <" + tag.name + ">";
    if (tag.name == u"script") {
      bool allowed = false;
      for (const QRegularExpression& re : allowedScripts) allowed = allowed || re.match(tag.rawText).hasMatch();
      for (const auto& [name, value] : tag.attributes) allowed = allowed && name != u"src";
      if (!allowed || tag.rawText.contains(QStringLiteral("<!--"))) problems << "script: " + tag.rawText.left(80);
    }
    for (const auto& [name, value] : tag.attributes) {
      if (name.startsWith(u"on") && !IsProgramHandler(tag.name, name, value))
        problems << "handler " + name + "=\"" + value.left(80) + "\" on <" + tag.name + ">";
      if (addresses.contains(name) && IsScriptAddress(value)) problems << name + " address " + value.left(80);
      if (videoParts.contains(tag.name) && (name == u"src" || name == u"value") &&
          !value.startsWith(QStringLiteral("http")) && value != u"transparent")
        problems << "plug-in address " + value.left(80);
      if (name == u"style" && scan_detail::Lower(value).contains(QStringLiteral("expression")))
        problems << "style expression";
    }
    if (tag.name == u"style" && scan_detail::Lower(tag.rawText).contains(QStringLiteral("javascript")))
      problems << "style sheet with a script address";
  }
  if (balanced && !open.isEmpty()) problems << "left open: " + open.join(' ');
  return problems;
}

// The program's own scripts in the body: the scroll call of every write, the
// service's profile widget as the renderer passes it on (its only free part
// is the profile code of word characters), and the invitation call of a
// notice with its three escaped text arguments.
inline QRegularExpression ScrollScript() { return QRegularExpression(QStringLiteral("^top\\.scl\\(\\)$")); }

inline QRegularExpression ProfileWidgetScript() {
  return QRegularExpression(QStringLiteral(
      R"(^\nvar tsPerfilBP = new Date\(\)\.getTime\(\);\ndocument\.write\("<span id='fotoPerfil"\+tsPerfilBP\+"' )"
      R"(style='display:inline-block; margin-right:5px;'></span>"\);\nvar perfilWidget;\nperfilWidget = new )"
      R"(UOL\.PERFILWIDGET\(\{\nlocator:'fotoPerfil'\+tsPerfilBP,\ncodProfile:'\w{5,20}',\ntarget:'_blank',\n)"
      R"(skin:'(batepapo|bpbol)',\ncallback:function\(\)\{\}\n\}\);\n$)"));
}

inline QRegularExpression InvitationCall() {
  static const QString literal = QStringLiteral(R"('(?:[^'\\\r\n]++|\\.)*+'(?: \+ '(?:[^'\\\r\n]++|\\.)*+')*)");
  return QRegularExpression(QStringLiteral("^generateBPMURLs\\(%1,%1,%1\\);$").arg(literal));
}

// Whether the last element the text opens is the program's scroll call: the
// program's markup after a piece of service HTML was not swallowed by it.
inline bool EndsWithScrollCall(const QString& html) {
  BodyScan scan = ScanBody(html);
  while (!scan.tags.isEmpty() && scan.tags.last().end) scan.tags.removeLast();
  return !scan.tags.isEmpty() && scan.tags.last().name == u"script" && scan.tags.last().rawText == u"top.scl()";
}

// The text arguments of a program handler "window.external.Name('a','b')"
// as the script engine evaluates them (escapes undone, literals joined).
inline QStringList HandlerArguments(const QString& handler) {
  QStringList args;
  QString current;
  const qsizetype open = handler.indexOf(u'(');
  bool inLiteral = false;
  for (qsizetype i = open + 1; open >= 0 && i < handler.size(); ++i) {
    const QChar c = handler[i];
    if (inLiteral) {
      if (c == u'\\' && i + 1 < handler.size()) {
        const QChar e = handler[++i];
        current += e == u'r' ? QChar(u'\r') : e == u'n' ? QChar(u'\n') : e;
      } else if (c == u'\'') {
        inLiteral = false;
      } else {
        current += c;
      }
    } else if (c == u'\'') {
      inLiteral = true;
    } else if (c == u',' || c == u')') {
      args << current;
      current.clear();
      if (c == u')') break;
    }
  }
  return args;
}

}  // namespace zumbio::test
