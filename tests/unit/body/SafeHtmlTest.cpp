// The safe form of the service's HTML: a table of hostile fragments, each of
// which must come out without script, handler, script address, frame or
// plug-in, and without swallowing the program's markup that follows it.
#include <gtest/gtest.h>

#include "body/SafeHtml.h"
#include "unit/room/BodyScan.h"
#include "unit/room/RoomTestSupport.h"

using namespace zumbio;
using test::BodyViolations;
using test::ScanBody;

namespace {

// The program's scroll script is the only script the scan allows in a body.
const QRegularExpression kScroll = test::ScrollScript();

// The fragment inside an entry box, followed by the program's own markup:
// nothing may be wrong and the program's scroll script must still run.
std::string ProblemsInsideEntry(const QString& safe) {
  // Places the fragment as a real entry: inside a div and followed by the program's script. A
  // fragment that left a comment, raw text or a tag open would swallow that script, and
  // EndsWithScrollCall catches it.
  const QString body = "<div class=\"generica\">" + safe + "</div>\r\n<script>top.scl()</script>\r\n";
  QStringList problems = BodyViolations(body, {kScroll});
  if (!test::EndsWithScrollCall(body)) problems << "the program's scroll script was swallowed";
  // The problems are joined into one string, empty when none, so a failure prints every problem at
  // once.
  return problems.join("; ").toStdString();
}

struct HostileCase {
  const char* what;
  const char* input;
  const char* expected;  // nullptr: only the safety of the output is checked
};

// The expected outputs show the rules. Dangerous elements go with their content, handlers and
// script addresses lose only their attribute, unfinished tags become escaped text, and elements
// left open or closed out of order are closed properly.
const HostileCase kHostile[] = {
    {"script element", "<script>alert(1)</script>oi", "oi"},
    {"script with address, capitals", "<SCRIPT SRC=//x.example/x.js></SCRIPT>oi", "oi"},
    {"script never closed", "oi<script>alert(1)", "oi"},
    {"broken-up script word", "<scr<script>ipt>alert(1)</script>", "ipt&gt;alert(1)"},
    {"nested angle", "<<script>script>alert(1)//<</script>/script>", nullptr},
    {"handler on a picture", "<img src=x onerror=alert(1)>", "<img src=\"x\">"},
    {"handler in capitals, unquoted", "<b ONMOUSEOVER=alert(1)>x</b>", "<b>x</b>"},
    {"handler after a quoted '>'", "<a title=\"x>y\" onmouseover=alert(1)>z</a>", "<a title=\"x&gt;y\">z</a>"},
    {"handler glued to a value", "<a title=\"t\"onclick=\"alert(1)\">z</a>", "<a title=\"t\">z</a>"},
    {"the program's own call, forged", "<a onclick=\"window.external.NickClick('x')\">x</a>", "<a>x</a>"},
    {"javascript address", "<a href=\"javascript:alert(1)\">x</a>", "<a>x</a>"},
    {"javascript address, tab and reference", "<a href=\" jav&#x09;a&#115;cript:alert(1)\">x</a>", "<a>x</a>"},
    {"javascript address, named colon", "<a href=\"javascript&colon;alert(1)\">x</a>", "<a>x</a>"},
    {"vbscript address", "<a href='VBScript:msgbox(1)'>x</a>", "<a>x</a>"},
    {"data address", "<img src=\"data:text/html;base64,PHNjcmlwdD4=\">", "<img>"},
    {"frame", "<iframe src=\"http://x.example/\"></iframe>depois", "depois"},
    {"frame never closed", "antes<iframe src=\"http://x.example/\">", "antes"},
    {"plug-in", "<object data=\"x.swf\"><embed src=\"x.swf\"></object>oi", "oi"},
    {"plug-in alone", "<embed src=\"x.swf\">oi", "oi"},
    {"refresh", "<meta http-equiv=\"refresh\" content=\"0;url=javascript:alert(1)\">", ""},
    {"base address", "<base href=\"javascript:alert(1)//\">oi", "oi"},
    {"style sheet link", "<link rel=\"stylesheet\" href=\"http://x.example/x.css\">oi", "oi"},
    {"style sheet with a script address", "<style>body{background:url(\"javascript:alert(1)\")}</style>", ""},
    {"style sheet with an expression", "<style>b{width:expr/**/ession(alert(1))}</style>oi", "oi"},
    {"style attribute with an expression", "<div style=\"width: expression(alert(1))\">x</div>", "<div>x</div>"},
    {"style attribute, escaped", "<div style=\"width: ex\\70 ression(alert(1))\">x</div>", "<div>x</div>"},
    {"vector graphics", "<svg onload=alert(1)><script>alert(1)</script></svg>oi", "oi"},
    {"maths with an address", "<math><mi xlink:href=\"javascript:alert(1)\">x</mi></math>", ""},
    {"abrupt comment", "<!--><img src=x onerror=alert(1)>-->", "<img src=\"x\">--&gt;"},
    {"comment closed with a bang", "<!-- a --!><script>alert(1)</script>", "<!-- a -->"},
    {"comment never closed", "oi<!-- x", "oi<!-- x-->"},
    {"comment closed by a control character taken out", "<!--\x05><img src=x onerror=alert(1)>-\x05->",
     "<!-- ><img src=x onerror=alert(1)>- ->-->"},
    {"declaration", "<!DOCTYPE html><?xml x?>oi", "oi"},
    {"unterminated tag", "oi <img src=\"x", "oi &lt;img src=\"x"},
    {"unterminated attribute swallowing the rest", "<a title='x>oi", "&lt;a title='x&gt;oi"},
    {"element left open", "<b><font size=\"7\">grande", "<b><font size=\"7\">grande</font></b>"},
    {"stray closers", "</div></div></td>oi", "oi"},
    {"closer out of order", "<b><i>x</b>y</i>", "<b><i>x</i></b>y"},
    {"raw text never closed", "oi<textarea>x", "oi"},
    {"ids and names", "<div id=\"blInviteBPM1\" name=\"scl\">x</div>", "<div>x</div>"},
    {"form", "<form action=\"javascript:alert(1)\"><input onfocus=alert(1) autofocus>x</form>", "x"},
    {"control characters", "a\x01" "b\x1f" "c\td", "abc\td"},
    {"entities stay text", "&lt;script&gt;alert(1)&lt;/script&gt;", "&lt;script&gt;alert(1)&lt;/script&gt;"},
};

}  // namespace

TEST(SafeHtml, HostileFragmentsComeOutHarmless) {
  // Every case is checked for safety, and cases with an expected string are also checked for exact
  // output.
  for (const HostileCase& c : kHostile) {
    const QString safe = SafeHtml(QString::fromUtf8(c.input));
    EXPECT_EQ(ProblemsInsideEntry(safe), "") << c.what << ": " << safe.toStdString();
    if (c.expected) {
      EXPECT_EQ(safe.toStdString(), c.expected) << c.what;
    }
  }
}

TEST(SafeHtml, OrdinaryServiceMarkupIsKeptAsItWas) {
  for (const char* html : {
           "<font color=\"#FF0000\">Ana</font>",
           "<img src=\"http://img.example/bp/icones/1.gif\" align=\"absMiddle\">",
           "<a href=\"http://x.example/?a=1&amp;b=2\" target=\"_blank\">link</a>",
           "<b>negrito</b> <em>it&aacute;lico</em> &#9835; <br>",
           "<!-- >top.playSound('S07.wav'); -->",
           "<SPAN style=\"background-color:#FFFF00\"><font color=\"#0000FF\">oi</font></SPAN>",
       }) {
    QString expected = QString::fromUtf8(html);
    expected.replace("<SPAN", "<span").replace("</SPAN>", "</span>");  // names are written in lower case
    // Ordinary markup must come back unchanged, apart from element names being written in lower
    // case.
    EXPECT_EQ(SafeHtml(QString::fromUtf8(html)), expected);
  }
}

TEST(SafeHtml, LongAndBinaryMessagesStayTextAndClosed) {
  // 100 KB of everything at once: tags left open, quotes, comments, controls.
  QString big;
  const QString pieces[] = {"<b>", "<font color=\"", "a<", "<!--", "\"", "<a href='", "--!", QString(QChar(0)),
                            QString(QChar(0x1F)), "<script>", "&#", QString(QChar(0xD800)), "]]>", "é"};
  for (int i = 0; big.size() < 100 * 1024; ++i) big += pieces[(i * 7) % std::size(pieces)] + QString::number(i);
  const QString safe = SafeHtml(big);
  EXPECT_EQ(ProblemsInsideEntry(safe), "");
  // No control character survives except tab, newline and carriage return.
  for (QChar c : safe) ASSERT_TRUE(c.unicode() >= 0x20 || c == u'\t' || c == u'\n' || c == u'\r');

  // Thousands of unclosed tags and elements are read once, not again and
  // again (this would take minutes otherwise).
  for (const QString& unit : {QStringLiteral("<a x='"), QStringLiteral("<svg>"), QStringLiteral("<!-- -->"),
                              QStringLiteral("<!x"), QStringLiteral("<b")}) {
    const QString safeRepeat = SafeHtml(unit.repeated(20000));
    EXPECT_EQ(ProblemsInsideEntry(safeRepeat), "") << unit.toStdString();
  }
}

TEST(SafeHtml, CommentedScriptsCannotCloseTheirCommentEarly) {
  const QString service = "x<script>top.playSound('a'); --><img src=x onerror=alert(1)>;</script>y<SCRIPT>z";
  // The script is wrapped in the given comment markers, and each "-->" inside it is split into "-
  // ->", so the comment cannot end early and expose the image handler that follows.
  const QString bol = CommentOutScripts(service, "<!-- ", " -->");
  EXPECT_EQ(bol, "x<!-- >top.playSound('a'); - -><img src=x onerror=alert(1)>; -->y<!-- >z -->");
  // The second marker pair produces the same splitting, with the script word kept inside the
  // comment.
  const QString classic = CommentOutScripts(service, "<!-- script", "</script -->");
  EXPECT_TRUE(classic.startsWith("x<!-- script>top.playSound('a'); - -><img"));
  for (const QString& commented : {bol, classic}) {
    const QString safe = SafeHtml(commented);
    EXPECT_EQ(ProblemsInsideEntry(safe), "");
    // Both comments hide their script; only x and y remain as text.
    QString text = safe;
    // Non-greedy removal of every comment leaves only the text a reader would see.
    text.remove(QRegularExpression("<!--.*?-->", QRegularExpression::DotMatchesEverythingOption));
    EXPECT_EQ(text, "xy");
  }
}

TEST(SafeHtml, ChangesOnlyTextOutsideTagsAndComments) {
  const QString safe = SafeHtml("<a href=\"http://v.example/x\" title=\"http://v.example/x\">http://v.example/x</a>"
                                "<!-- http://v.example/x --> http://v.example/x");
  const auto mark = [](const QString& run) {
    return run.contains("http://") ? QString(run).replace("http://", "[link]http://") : run;
  };
  // Only the link text inside the anchor is marked. Attribute values, the comment and the trailing
  // text keep their plain link text.
  EXPECT_EQ(ChangeFirstTextRun(safe, mark),
            "<a href=\"http://v.example/x\" title=\"http://v.example/x\">[link]http://v.example/x</a>"
            "<!-- http://v.example/x --> http://v.example/x");
  // A run the function does not change leaves the markup as it was.
  EXPECT_EQ(ChangeFirstTextRun("<b>no link</b>", mark), "<b>no link</b>");
}

TEST(SafeHtml, EscapesTextForNotices) {
  // All five characters that matter in HTML text and attributes are escaped, the single quote as a
  // numeric reference.
  EXPECT_EQ(EscapeHtml("<b>\"Ana\" & 'Bia'</b>"), "&lt;b&gt;&quot;Ana&quot; &amp; &#39;Bia&#39;&lt;/b&gt;");
}
