// The video player's title worker against the local chat service's video
// site: the title of each kind of page, the site's user agent, a request
// that fails, and a receiver gone before the title arrives.
#include <QPointer>
#include <optional>

#include "base/HostRoles.h"
#include "media/TTubeTitleTh.h"
#include "media/TubeTitle.h"
#include "unit/net/NetService.h"

using namespace zumbio;

namespace {

class TubeTitleService : public test::NetService {
 protected:
  void SetUp() override {
    NetService::SetUp();
    SetLocalService(Service().Host(), Service().Base());
  }
  void TearDown() override {
    Service().Control("POST", "/faults/clear");
    SetLocalService({}, 0);
  }
  // The title handed over for the video id, or nothing when the worker ended without one.
  std::optional<QString> Fetch(const QString& id) {
    QObject receiver;
    std::optional<QString> title;
    QPointer<QThread> worker = new TTubeTitleTh(QStringLiteral("/watch?v=") + id, &receiver,
                                                [&](const QString& t) { title = t; });
    EXPECT_TRUE(test::WaitGone(worker));
    return title;
  }
  test::LogRecorder log;
};

}  // namespace

TEST_F(TubeTitleService, TitleOfEachKindOfPage) {
  struct Case {
    const char* id;
    const char* title;
  };
  const Case cases[] = {
      {"abc123", "Vídeo abc123"},
      {"entidades", "\"Ação\" & d'água"},
      {"marcacao", "<b>Negrito</b> e <i>itálico</i><script>document.title='x'</script>"},
      {"titulo36", "Título de trinta e seis caracteres!!"},
      {"semtitulo", "Untitled"},
      {"vazio", "Untitled"},
      {"grande", "Vídeo de uma página enorme"},
      {"agente", kTubeTitleAgent},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const std::optional<QString> title = Fetch(QString::fromLatin1(c.id));
    ASSERT_TRUE(title.has_value()) << log.lines.join(u'\n').toStdString();
    EXPECT_EQ(*title, QString::fromUtf8(c.title));
  }
  EXPECT_TRUE(log.lines.isEmpty()) << log.lines.join(u'\n').toStdString();
}

TEST_F(TubeTitleService, AFailedRequestSaysSoAndHandsNothingOver) {
  Service().Control("POST", "/faults?reset=/watch");
  EXPECT_FALSE(Fetch("abc123").has_value());
  EXPECT_EQ(log.lines, QStringList{"YouTube|Erro ao receber título do vídeo"});
}

TEST_F(TubeTitleService, AReceiverGoneBeforeTheTitleGetsNothing) {
  bool called = false;
  auto* receiver = new QObject;
  QPointer<QThread> worker = new TTubeTitleTh("/watch?v=grande", receiver, [&](const QString&) { called = true; });
  delete receiver;
  ASSERT_TRUE(test::WaitGone(worker));
  EXPECT_FALSE(called);
}
