#include "body/SafeHtml.h"

#include "text/TextSearch.h"

#include <QList>
#include <QStringList>
#include <algorithm>
#include <optional>
#include <vector>

namespace zumbio {
namespace {

// What happens to an element of the service's HTML.
enum class Treatment {
  Keep,          // written again with its kept attributes
  KeepVoid,      // the same, an element without content or end tag
  DropWithText,  // raw-text element: removed with everything up to its end tag (or the end)
  DropBlock,     // removed with its content when its end tag follows, else only the tag
  DropTag,       // the tag goes, the content stays
};

struct ElementRule {
  const char* name;
  Treatment treatment;
};

constexpr ElementRule kElements[] = {
    {"a", Treatment::Keep},          {"abbr", Treatment::Keep},       {"acronym", Treatment::Keep},
    {"address", Treatment::Keep},    {"b", Treatment::Keep},          {"big", Treatment::Keep},
    {"blink", Treatment::Keep},      {"blockquote", Treatment::Keep}, {"center", Treatment::Keep},
    {"cite", Treatment::Keep},       {"code", Treatment::Keep},       {"dd", Treatment::Keep},
    {"del", Treatment::Keep},        {"dfn", Treatment::Keep},        {"div", Treatment::Keep},
    {"dl", Treatment::Keep},         {"dt", Treatment::Keep},         {"em", Treatment::Keep},
    {"font", Treatment::Keep},       {"h1", Treatment::Keep},         {"h2", Treatment::Keep},
    {"h3", Treatment::Keep},         {"h4", Treatment::Keep},         {"h5", Treatment::Keep},
    {"h6", Treatment::Keep},         {"i", Treatment::Keep},          {"ins", Treatment::Keep},
    {"kbd", Treatment::Keep},        {"li", Treatment::Keep},         {"marquee", Treatment::Keep},
    {"nobr", Treatment::Keep},       {"ol", Treatment::Keep},         {"p", Treatment::Keep},
    {"pre", Treatment::Keep},        {"q", Treatment::Keep},          {"s", Treatment::Keep},
    {"samp", Treatment::Keep},       {"small", Treatment::Keep},      {"span", Treatment::Keep},
    {"strike", Treatment::Keep},     {"strong", Treatment::Keep},     {"sub", Treatment::Keep},
    {"sup", Treatment::Keep},        {"tt", Treatment::Keep},         {"u", Treatment::Keep},
    {"ul", Treatment::Keep},         {"var", Treatment::Keep},
    {"br", Treatment::KeepVoid},     {"hr", Treatment::KeepVoid},     {"img", Treatment::KeepVoid},
    {"wbr", Treatment::KeepVoid},
    {"script", Treatment::DropWithText},   {"style", Treatment::DropWithText},
    {"iframe", Treatment::DropWithText},   {"noembed", Treatment::DropWithText},
    {"noframes", Treatment::DropWithText}, {"noscript", Treatment::DropWithText},
    {"plaintext", Treatment::DropWithText}, {"textarea", Treatment::DropWithText},
    {"title", Treatment::DropWithText},    {"xmp", Treatment::DropWithText},
    {"applet", Treatment::DropBlock},  {"frameset", Treatment::DropBlock}, {"head", Treatment::DropBlock},
    {"math", Treatment::DropBlock},    {"object", Treatment::DropBlock},   {"select", Treatment::DropBlock},
    {"svg", Treatment::DropBlock},     {"template", Treatment::DropBlock}, {"xml", Treatment::DropBlock},
};

Treatment TreatmentOf(const QString& name) {
  for (const ElementRule& rule : kElements)
    if (name == QLatin1String(rule.name)) return rule.treatment;
  return Treatment::DropTag;
}

// Attributes that carry no behaviour (handlers, ids and names, which script
// and the head's functions could be confused by, are not among them).
constexpr const char* kAttributes[] = {
    "align",   "alt",   "background", "bgcolor", "border", "class",  "clear", "color",  "dir",
    "face",    "height", "href",      "hspace",  "lang",   "size",   "src",   "style",  "target",
    "title",   "valign", "vspace",    "width",
};

bool IsKeptAttribute(const QString& name) {
  for (const char* kept : kAttributes)
    if (name == QLatin1String(kept)) return true;
  return false;
}

bool IsAddressAttribute(const QString& name) {
  return name == u"href" || name == u"src" || name == u"background";
}

constexpr qsizetype kMaxDepth = 64;  // deeper nesting only slows the view down

bool IsSpace(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; }
bool IsAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool IsHexDigit(QChar c) { return IsAsciiDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }
int DigitValue(QChar c) { return IsAsciiDigit(c) ? c.unicode() - u'0' : (c.unicode() | 0x20) - u'a' + 10; }

QString AsciiLower(QStringView text) {
  QString out = text.toString();
  for (QChar& c : out)
    if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + 32);
  return out;
}

struct Attribute {
  QString name;  // ASCII letters lower-cased
  QString value;
};

struct Tag {
  QString name;
  bool end = false;
  QList<Attribute> attributes;
  qsizetype next = 0;  // first character after the closing ">"
};

// Reads the tag at `at` (a "<" followed by a letter, or "</" and a letter) as
// a browser's tokenizer does: attribute values in double or single quotes or
// bare, the first of two attributes of one name kept. Nothing when the text
// ends before the tag does.
std::optional<Tag> ReadTag(const QString& s, qsizetype at) {
  const qsizetype n = s.size();
  Tag tag;
  qsizetype i = at + 1;
  if (s[i] == u'/') {
    tag.end = true;
    ++i;
  }
  const qsizetype nameStart = i;
  while (i < n && !IsSpace(s[i]) && s[i] != u'/' && s[i] != u'>') ++i;
  tag.name = AsciiLower(QStringView(s).mid(nameStart, i - nameStart));
  for (;;) {
    while (i < n && (IsSpace(s[i]) || s[i] == u'/')) ++i;
    if (i >= n) return std::nullopt;
    if (s[i] == u'>') {
      tag.next = i + 1;
      return tag;
    }
    const qsizetype attrStart = i++;  // a "=" here belongs to the name
    while (i < n && !IsSpace(s[i]) && s[i] != u'/' && s[i] != u'>' && s[i] != u'=') ++i;
    Attribute attribute{AsciiLower(QStringView(s).mid(attrStart, i - attrStart)), {}};
    qsizetype j = i;
    while (j < n && IsSpace(s[j])) ++j;
    if (j < n && s[j] == u'=') {
      i = j + 1;
      while (i < n && IsSpace(s[i])) ++i;
      if (i >= n) return std::nullopt;
      const QChar quote = s[i];
      if (quote == u'"' || quote == u'\'') {
        const qsizetype close = s.indexOf(quote, i + 1);
        if (close < 0) return std::nullopt;
        attribute.value = s.mid(i + 1, close - i - 1);
        i = close + 1;
      } else {
        const qsizetype valueStart = i;
        while (i < n && !IsSpace(s[i]) && s[i] != u'>') ++i;
        attribute.value = s.mid(valueStart, i - valueStart);
      }
    }
    const bool seen = std::any_of(tag.attributes.cbegin(), tag.attributes.cend(),
                                  [&](const Attribute& a) { return a.name == attribute.name; });
    if (!seen) tag.attributes.append(attribute);
  }
}

struct NamedReference {
  const char* name;
  char16_t code;
};

// The references a browser would turn into characters that matter for an
// address or a style: ASCII punctuation and the usual few.
constexpr NamedReference kReferences[] = {
    {"amp", u'&'},   {"lt", u'<'},      {"gt", u'>'},      {"quot", u'"'},   {"apos", u'\''},
    {"nbsp", 0xA0},  {"colon", u':'},   {"Tab", u'\t'},    {"NewLine", u'\n'}, {"sol", u'/'},
    {"lpar", u'('},  {"rpar", u')'},    {"semi", u';'},    {"period", u'.'}, {"comma", u','},
    {"excl", u'!'},  {"num", u'#'},     {"dollar", u'$'},  {"percnt", u'%'}, {"ast", u'*'},
    {"plus", u'+'},  {"equals", u'='},  {"quest", u'?'},   {"commat", u'@'}, {"lsqb", u'['},
    {"rsqb", u']'},  {"bsol", u'\\'},   {"lowbar", u'_'},  {"grave", u'`'},  {"lcub", u'{'},
    {"rcub", u'}'},  {"verbar", u'|'},
};

void AppendCodePoint(QString& out, char32_t code) {
  if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
  out += QString::fromUcs4(&code, 1);
}

// An attribute value with its character references decoded. A reference
// this does not know stays as text; it is escaped when written, so the
// browser never decodes anything that was not checked here.
QString DecodeReferences(const QString& value) {
  if (!value.contains(u'&')) return value;
  QString out;
  out.reserve(value.size());
  const qsizetype n = value.size();
  for (qsizetype i = 0; i < n; ++i) {
    if (value[i] != u'&') {
      out += value[i];
      continue;
    }
    qsizetype j = i + 1;
    if (j < n && value[j] == u'#') {
      ++j;
      const bool hex = j < n && (value[j] == u'x' || value[j] == u'X');
      if (hex) ++j;
      const qsizetype digitsStart = j;
      char32_t code = 0;
      while (j < n && (hex ? IsHexDigit(value[j]) : IsAsciiDigit(value[j]))) {
        code = std::min<char32_t>(code * (hex ? 16 : 10) + DigitValue(value[j]), 0x110000);
        ++j;
      }
      if (j == digitsStart) {
        out += u'&';
        continue;
      }
      if (j < n && value[j] == u';') ++j;
      AppendCodePoint(out, code);
      i = j - 1;
      continue;
    }
    while (j < n && (IsAsciiLetter(value[j]) || IsAsciiDigit(value[j]))) ++j;
    const QStringView name = QStringView(value).mid(i + 1, j - i - 1);
    const NamedReference* found = nullptr;
    for (const NamedReference& ref : kReferences)
      if (name == QLatin1String(ref.name)) found = &ref;
    if (!found) {
      out += u'&';
      continue;
    }
    out += QChar(found->code);
    i = (j < n && value[j] == u';') ? j : j - 1;
  }
  return out;
}

// The text without control characters (but line breaks and tabs when
// `keepLines`), and with U+FFFD for a surrogate that is not part of a pair.
// Whether the character is one that WithoutControls or the text writer
// changes: a control character, DEL or half of a surrogate pair.
bool NeedsCare(char16_t c) { return c < 0x20 || c == 0x7F || QChar::isSurrogate(c); }

QString WithoutControls(const QString& text, bool keepLines = false) {
  if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return NeedsCare(c.unicode()); })) return text;
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    const bool line = c == u'\t' || c == u'\n' || c == u'\r';
    if ((c.unicode() < 0x20 && !(keepLines && line)) || c.unicode() == 0x7F) continue;
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      out += c;
      out += text[++i];
    } else {
      out += c.isSurrogate() ? QChar(0xFFFD) : c;
    }
  }
  return out;
}

// An address a browser would not run: no javascript:, vbscript:,
// livescript: or data: scheme once blanks and controls are gone.
bool IsSafeAddress(const QString& decoded) {
  // The scheme is what comes before the first colon, blanks and controls
  // left out; none of the unsafe ones is longer than ten characters.
  char16_t scheme[11];
  qsizetype length = 0;
  bool colon = false;
  for (QChar c : decoded) {
    if (c.unicode() <= 0x20 || c.unicode() == 0x7F) continue;
    if (c == u':') {
      colon = true;
      break;
    }
    if (length == qsizetype(std::size(scheme))) return true;
    if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != u'+' && c != u'-' && c != u'.') return true;  // no scheme
    scheme[length++] = (c >= u'A' && c <= u'Z') ? c.unicode() + 32 : c.unicode();
  }
  if (!colon || length == 0) return true;
  const QStringView name(scheme, length);
  return name != u"javascript" && name != u"vbscript" && name != u"livescript" && name != u"data";
}

// A style declaration or sheet without the old ways of running script from
// CSS: expression(), behavior, bindings, imports and script addresses,
// looked for with comments, escapes and blanks taken out.
bool IsSafeStyle(const QString& css) {
  QString bare;
  for (qsizetype i = 0; i < css.size(); ++i) {
    if (css[i] == u'/' && i + 1 < css.size() && css[i + 1] == u'*') {
      const qsizetype end = css.indexOf(QStringLiteral("*/"), i + 2);
      if (end < 0) break;
      i = end + 1;
      continue;
    }
    if (css[i] == u'\\') {  // an escape: up to six hexadecimal digits and a blank, or one character
      qsizetype j = i + 1;
      char32_t code = 0;
      while (j < css.size() && j < i + 7 && IsHexDigit(css[j])) code = code * 16 + DigitValue(css[j++]);
      if (j > i + 1) {
        AppendCodePoint(bare, code);
        if (j < css.size() && IsSpace(css[j])) ++j;
        i = j - 1;
      }
      continue;
    }
    if (css[i].unicode() <= 0x20) continue;
    bare += css[i];
  }
  bare = AsciiLower(bare);
  for (const char* word : {"expression", "behavior", "behaviour", "binding", "@import", "javascript:",
                           "vbscript:", "livescript:", "data:", "<"})
    if (bare.contains(QLatin1String(word))) return false;
  return true;
}

// A value written as read: only the characters that would end the quoted
// value or the tag are escaped; the browser decodes the rest as before.
void AppendQuoted(QString& out, const QString& value) {
  const QString clean = WithoutControls(value);
  const QChar* s = clean.constData();
  const qsizetype n = clean.size();
  qsizetype span = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = s[i].unicode();
    if (c != u'"' && c != u'<' && c != u'>') continue;
    out.append(s + span, i - span);
    out += c == u'"' ? QLatin1StringView("&quot;") : c == u'<' ? QLatin1StringView("&lt;") : QLatin1StringView("&gt;");
    span = i + 1;
  }
  out.append(s + span, n - span);
}

// Comment text with no "--" left in it (so no "-->" or "--!>" either).
QString CommentBody(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text) {
    if (c == u'-' && out.endsWith(u'-')) out += u' ';
    out += c;
  }
  return out;
}

// Searches forward in one text, remembering the last answer per needle, so
// that thousands of unclosed constructs do not search the rest each time.
class Finder {
 public:
  explicit Finder(const QString& text) : text_(text) {}
  qsizetype Find(const QString& needle, qsizetype from) {
    auto it = std::find_if(memo_.begin(), memo_.end(), [&](const Answer& a) { return a.needle == needle; });
    if (it != memo_.end() && it->from <= from && (it->found < 0 || it->found >= from)) return it->found;
    const qsizetype found = IndexOfNoCase(text_, needle, from);
    if (it != memo_.end())
      *it = {needle, from, found};
    else
      memo_.push_back({needle, from, found});
    return found;
  }

 private:
  struct Answer {
    QString needle;
    qsizetype from;
    qsizetype found;
  };
  const QString& text_;
  std::vector<Answer> memo_;  // a few needles: the end of a comment, of a tag, of an element
};

// A tag that runs to the end of the text is read as text; after this many
// the rest of the text is not searched for tags any more.
constexpr int kUnclosedTagLimit = 16;

class Writer {
 public:
  explicit Writer(qsizetype size) { out_.reserve(size + size / 8); }

  void Text(const QString& s, qsizetype from, qsizetype to) {
    const QChar* d = s.constData();
    for (qsizetype i = from; i < to; ++i) {
      // Runs that need nothing are copied whole.
      qsizetype plain = i;
      while (plain < to && d[plain] != u'<' && d[plain] != u'>' && !NeedsCare(d[plain].unicode())) ++plain;
      out_.append(d + i, plain - i);
      i = plain;
      if (i == to) break;
      const QChar c = s[i];
      const char16_t u = c.unicode();
      if (u == u'<') out_ += QStringLiteral("&lt;");
      else if (u == u'>') out_ += QStringLiteral("&gt;");
      else if (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') continue;
      else if (c.isHighSurrogate() && i + 1 < to && s[i + 1].isLowSurrogate()) {
        out_ += c;
        out_ += s[++i];
      } else if (c.isSurrogate()) out_ += QChar(0xFFFD);
      else out_ += c;
    }
  }

  void Comment(const QString& body) {
    // Control characters go first: taking them out could join "-" and ">".
    QString text = CommentBody(WithoutControls(body));
    // "<!-->" and "<!--->" would end the comment at once.
    if (text.startsWith(u'>') || text.startsWith(QStringLiteral("->"))) text.prepend(u' ');
    out_ += QStringLiteral("<!--") + text + QStringLiteral("-->");
  }

  void Start(const Tag& tag, bool isVoid) {
    if (!isVoid && open_.size() >= kMaxDepth) return;
    out_ += u'<';
    out_ += tag.name;
    for (const Attribute& a : tag.attributes) {
      if (!IsKeptAttribute(a.name)) continue;
      if (IsAddressAttribute(a.name) || a.name == u"style") {
        const QString decoded = WithoutControls(DecodeReferences(a.value));
        if (a.name == u"style" ? !IsSafeStyle(decoded) : !IsSafeAddress(decoded)) continue;
        out_ += u' ';
        out_ += a.name;
        out_ += QLatin1StringView("=\"");
        out_ += EscapeHtml(decoded);
      } else {
        out_ += u' ';
        out_ += a.name;
        out_ += QLatin1StringView("=\"");
        AppendQuoted(out_, a.value);
      }
      out_ += u'"';
    }
    out_ += u'>';
    if (!isVoid) open_.append(tag.name);
  }

  void End(const QString& name) {
    const qsizetype at = open_.lastIndexOf(name);
    if (at < 0) return;
    while (open_.size() > at) out_ += QStringLiteral("</") + open_.takeLast() + u'>';
  }

  void StyleSheet(const QString& css) {
    if (IsSafeStyle(css)) out_ += QStringLiteral("<style>") + WithoutControls(css) + QStringLiteral("</style>");
  }

  QString Finish() {
    while (!open_.isEmpty()) out_ += QStringLiteral("</") + open_.takeLast() + u'>';
    return out_;
  }

 private:
  QString out_;
  QStringList open_;
};

// Where the element that `tag` opens ends (after its end tag), or -1.
qsizetype AfterEndTag(Finder& find, qsizetype size, const Tag& tag) {
  const qsizetype end = find.Find(QStringLiteral("</") + tag.name, tag.next);
  if (end < 0) return -1;
  const qsizetype close = find.Find(QStringLiteral(">"), end);
  return close < 0 ? size : close + 1;
}

}  // namespace

QString SafeHtml(const QString& html) {
  // Text with nothing to read or escape comes out as it went in.
  if (std::none_of(html.cbegin(), html.cend(),
                   [](QChar c) { return c == u'<' || c == u'>' || NeedsCare(c.unicode()); }))
    return html;
  const qsizetype n = html.size();
  Writer w(n);
  Finder find(html);
  int unclosedTags = 0;
  qsizetype text = 0;  // start of the text not yet written
  qsizetype i = 0;
  while (i < n && unclosedTags < kUnclosedTagLimit) {
    i = html.indexOf(u'<', i);
    if (i < 0) break;
    const QChar next = i + 1 < n ? html[i + 1] : QChar();
    qsizetype resume = -1;  // where reading goes on after a construct that starts here
    if (QStringView(html).mid(i, 4) == u"<!--") {
      w.Text(html, text, i);
      const qsizetype body = i + 4;
      if (QStringView(html).mid(body, 1) == u">") resume = body + 1;  // "<!-->": an empty comment
      else if (QStringView(html).mid(body, 2) == u"->") resume = body + 2;
      else {
        const qsizetype end1 = find.Find(QStringLiteral("-->"), body);
        const qsizetype end2 = find.Find(QStringLiteral("--!>"), body);
        const bool bang = end2 >= 0 && (end1 < 0 || end2 < end1);
        const qsizetype end = bang ? end2 : end1;
        w.Comment(html.mid(body, end < 0 ? -1 : end - body));
        resume = end < 0 ? n : end + (bang ? 4 : 3);
      }
    } else if (next == u'!' || next == u'?' || (next == u'/' && i + 2 < n && !IsAsciiLetter(html[i + 2]))) {
      // Declarations, processing instructions and "</ ...>" are dropped up to their ">".
      const qsizetype close = find.Find(QStringLiteral(">"), i + 1);
      if (close >= 0) {
        w.Text(html, text, i);
        resume = close + 1;
      }
    } else if (IsAsciiLetter(next) || (next == u'/' && i + 2 < n)) {
      const std::optional<Tag> tag = ReadTag(html, i);
      if (!tag) ++unclosedTags;
      else {
        w.Text(html, text, i);
        resume = tag->next;
        if (tag->end) {
          w.End(tag->name);
        } else {
          switch (TreatmentOf(tag->name)) {
            case Treatment::Keep: w.Start(*tag, false); break;
            case Treatment::KeepVoid: w.Start(*tag, true); break;
            case Treatment::DropTag: break;
            case Treatment::DropWithText: {
              const qsizetype after = AfterEndTag(find, n, *tag);
              if (tag->name == u"style" && after >= 0) {
                const qsizetype end = find.Find(QStringLiteral("</style"), tag->next);
                w.StyleSheet(html.mid(tag->next, end - tag->next));
              }
              resume = after < 0 ? n : after;
              break;
            }
            case Treatment::DropBlock: {
              const qsizetype after = AfterEndTag(find, n, *tag);
              if (after >= 0) resume = after;
              break;
            }
          }
        }
      }
    }
    if (resume < 0) {  // a "<" that starts nothing complete is text
      ++i;
      continue;
    }
    i = text = resume;
  }
  w.Text(html, text, n);
  return w.Finish();
}

QString CleanText(const QString& text) {
  const bool clean = std::all_of(text.cbegin(), text.cend(), [](QChar c) {
    return (c.unicode() >= 0x20 || c == u'\t' || c == u'\n' || c == u'\r') && c.unicode() != 0x7F && !c.isSurrogate();
  });
  // Surrogates are looked at closely only when there are any.
  return clean ? text : WithoutControls(text, true);
}

QString EscapeHtml(const QString& text) {
  if (std::none_of(text.cbegin(), text.cend(), [](QChar c) {
        return c == u'&' || c == u'<' || c == u'>' || c == u'"' || c == u'\'';
      }))
    return text;
  QString out;
  out.reserve(text.size());
  for (QChar c : text) {
    switch (c.unicode()) {
      case u'&': out += QStringLiteral("&amp;"); break;
      case u'<': out += QStringLiteral("&lt;"); break;
      case u'>': out += QStringLiteral("&gt;"); break;
      case u'"': out += QStringLiteral("&quot;"); break;
      case u'\'': out += QStringLiteral("&#39;"); break;
      default: out += c;
    }
  }
  return out;
}

QString CommentOutScripts(const QString& html, const QString& open, const QString& close) {
  static const QString kOpen = QStringLiteral("<script");
  static const QString kClose = QStringLiteral("</script>");
  QString out;
  qsizetype from = 0;
  for (;;) {
    const qsizetype at = IndexOfNoCase(html, kOpen, from);
    if (at < 0) break;
    const qsizetype body = at + kOpen.size();
    const qsizetype end = IndexOfNoCase(html, kClose, body);
    out += QStringView(html).mid(from, at - from);
    out += open + CommentBody(html.mid(body, end < 0 ? -1 : end - body)) + close;
    if (end < 0) return out;
    from = end + kClose.size();
  }
  return out + html.mid(from);
}

QString ChangeFirstTextRun(const QString& safeHtml, const std::function<QString(const QString&)>& change) {
  const qsizetype n = safeHtml.size();
  qsizetype i = 0;
  while (i < n) {
    if (safeHtml[i] == u'<') {
      qsizetype end;
      if (QStringView(safeHtml).mid(i, 4) == u"<!--") {
        end = safeHtml.indexOf(QStringLiteral("-->"), i + 4);
        end = end < 0 ? n : end + 3;
      } else if (QStringView(safeHtml).mid(i, 7) == u"<style>") {
        end = safeHtml.indexOf(QStringLiteral("</style>"), i);
        end = end < 0 ? n : end + 8;
      } else {
        end = safeHtml.indexOf(u'>', i);
        end = end < 0 ? n : end + 1;
      }
      i = end;
      continue;
    }
    qsizetype end = safeHtml.indexOf(u'<', i);
    if (end < 0) end = n;
    const QString run = safeHtml.mid(i, end - i);
    const QString changed = change(run);
    if (changed != run) return safeHtml.left(i) + changed + safeHtml.mid(end);
    i = end;
  }
  return safeHtml;
}

}  // namespace zumbio
