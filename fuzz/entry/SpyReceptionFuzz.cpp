// The spy stream comes from the service: whatever it sends, cut wherever the
// socket cuts it, the spy's reception must write only the safe form, list
// only names, and give the same writes and the same people list for every
// cut of the same bytes (the service's last words, which restart the spy at
// the point they arrive, are left out of that comparison).
//
// Input: the first byte chooses the kind (UOL, BOL, classic) and seeds the
// cuts; bytes below 0x80 are themselves, 0x80 and above stand for the texts
// the reception looks for (event ends, head, people sections, renderers'
// markers, hostile markup).
#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "entry/SpyReception.h"
#include "entry/SpyRequests.h"
#include "unit/room/BodyScan.h"

using namespace zumbio;

namespace {

const char* const kTokens[] = {
    "<script>parent.scl()</script>\r\n", "<script>top.scl()</script>\r\n", "scl()</script>", "HTTP/1.0 200 OK\r\n",
    "\r\n\r\n", "Gostou? Então entre na sala ou escolha outra", "people_list = [", ",];", "','", "'",
    "Load_Combo(\"re\", \"", "\", 1);StatusList(1, \"", "\");</script>", "<!-- smile -->", "<script>Load_Combo(\"re\",",
    ");</script>", "<div class=\"esta-na-sala\">", "<div class=\"esta-rolando\">", "<td>", "</td>", "small",
    "Patrocinados<", ">UOL<", ">BOL<", "<!-- se quem enviou a mensagem foi o próprio usuário -->", "</div>",
    "<table cellspacing=\"0\" cellpadding=\"3\"", "</td></tr></table><br>", "</td></tr></table>",
    "<script type=\"text/javascript\">", "</script>", "document.write(wbr(\"", "\",35));", "<div class=\"lista\">",
    "height=\"39\" alt=\"Ver este perfil\"", "var tsPerfilBP = new Date().getTime();", "codProfile:'abcdef1',",
    "function(){}\n});", "<img src=x onerror=alert(1)>", "<a href=\"javascript:alert(1)\">", "<iframe src=x>",
    "<br>", "\r\n", "&amp;", "&#60;script&#62;", "\"", ">", "<", "<!--", "-->", "<b>", "<a href=\"http://a.example/\">",
};

QString TextFrom(const uint8_t* p, const uint8_t* end, ServerKind kind) {
  QString out;
  for (; p < end; ++p) {
    if (*p < 0x80) out += QChar(*p);
    else if (*p == 0xFF) out += SpyErrorAddress(kind);
    else out += QString::fromUtf8(kTokens[(*p - 0x80) % std::size(kTokens)]);
  }
  return out;
}

struct Seen {
  QStringList writes;
  QStringList people;
  bool restarted = false;
};

// Feeds the text in pieces whose sizes follow the seed (0: all at once),
// stopping at a restart as the spy does.
Seen Receive(ServerKind kind, const QString& text, uint32_t seed) {
  SpyReceiver receiver(kind);
  Seen seen;
  auto take = [&seen](const SpyStep& step) {
    seen.writes << step.writes;
    if (step.people) seen.people = *step.people;
    seen.restarted = seen.restarted || step.restart;
  };
  qsizetype at = 0;
  while (at < text.size() && !seen.restarted) {
    seed = seed * 1103515245u + 12345u;
    const qsizetype size = seed == 0 ? text.size() : 1 + (seed >> 16) % 97;
    take(receiver.Feed(text.mid(at, size)));
    at += size;
  }
  if (!seen.restarted) take(receiver.Flush());
  return seen;
}

void Fail(const char* what, const QString& detail) {
  std::fprintf(stderr, "%s\n%s\n", what, detail.left(4000).toUtf8().constData());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const auto kind = static_cast<ServerKind>(data[0] % 3);
  const QString text = TextFrom(data + 1, data + size, kind);

  const Seen whole = Receive(kind, text, 0);
  const Seen cut = Receive(kind, text, data[0] | 1u);
  for (const Seen* seen : {&whole, &cut}) {
    for (const QString& html : seen->writes) {
      const QStringList problems = test::BodyViolations(html, {});
      if (!problems.isEmpty()) Fail(problems.join("; ").toUtf8().constData(), html);
    }
    for (const QString& name : seen->people)
      if (name.trimmed().isEmpty()) Fail("a blank name in the people list", seen->people.join(u'|'));
  }
  const bool lastWords = text.contains(QStringLiteral("Gostou? Então entre na sala ou escolha outra")) ||
                         text.contains(SpyErrorAddress(kind));
  if (!lastWords && (whole.writes != cut.writes || whole.people != cut.people || whole.restarted || cut.restarted))
    Fail("the cut changed what the spy shows", whole.writes.join(u'\n') + "\n---\n" + cut.writes.join(u'\n'));
  return 0;
}
