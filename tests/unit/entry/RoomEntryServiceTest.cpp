// The whole entry procedure against the local chat service, with a window
// that records what the entry asks of it.
#include <QJsonArray>

#include "entry/RoomEntry.h"
#include "entry/SubscriberLogin.h"
#include "unit/entry/EntryService.h"

using namespace zumbio;

namespace {

// Records every call the entry makes on its window: counters for actions, lists for code pages,
// services and opened rooms. Inputs and OpenRooms return what the test set.
class RecordingWindow : public EntryWindow {
 public:
  ConnectorInputs inputs;
  int rooms = 0;
  int corner = 0, dialogs = 0, histories = 0, ended = 0;
  QStringList codePages;
  QList<RoomOpening> opened;
  QList<ServerKind> services;

  ConnectorInputs Inputs() const override { return inputs; }
  void MoveToCorner() override { ++corner; }
  void OpenSubscriberDialog() override { ++dialogs; }
  int OpenRooms() const override { return rooms; }
  void UpdateHistories() override { ++histories; }
  void ShowCodePage(const QString& url) override { codePages << url; }
  void SetService(ServerKind kind) override { services << kind; }
  void OpenRoom(const RoomOpening& opening) override { opened << opening; }
  void EntryEnded() override { ++ended; }
};

// Members are built in declaration order, so window and login exist before entry binds references
// to them.
class RoomEntryTest : public test::EntryService {
 protected:
  RoomEntryTest() {
    // Keeps the avatar bytes for the test. It accepts them only when they start with the two
    // signature bytes of a JPEG file.
    login.SetAvatarView([this](const QByteArray& jpeg) {
      avatarBytes = jpeg;
      return jpeg.startsWith("\xFF\xD8");
    });
  }
  void Target(ServerKind kind, int nodeId, const QString& nick = QStringLiteral("ana maria")) {
    window.inputs.kind = kind;
    window.inputs.nodeIdBox = QString::number(nodeId);
    window.inputs.nickBox = nick;
  }
  // count lets a later wait ignore pages already shown by earlier starts.
  bool WaitForCodePage(int count = 1) {
    return test::WaitUntil([&] { return window.codePages.size() >= count; });
  }
  bool WaitForRoom() { return test::WaitUntil([&] { return !window.opened.isEmpty(); }); }
  bool WaitForLine(const QString& line) { return test::WaitUntil([&] { return log.lines.contains(line); }); }
  void LogIn(const char* user, const char* password) {
    login.SetCredentials(QString::fromLatin1(user), QString::fromLatin1(password));
    bool done = false;
    // Waits for the completion callback, so the login has finished before the test reads its
    // state.
    login.Run(true, [&done] { done = true; });
    ASSERT_TRUE(test::WaitUntil([&] { return done; }));
  }
  QJsonArray Received(int nodeId) {
    // Asks the service's control port for the entry forms it received for that node.
    return Service().Control("GET", "/received?nodeid=" + QByteArray::number(nodeId)).array();
  }

  test::LogRecorder log;
  RecordingWindow window;
  SubscriberLogin login;
  RoomEntry entry{window, login};
  QByteArray avatarBytes;
};

}  // namespace

TEST_F(RoomEntryTest, ACodePictureEntryReachesTheRoomOnEachService) {
  struct Case {
    ServerKind kind;
    int nodeId;
    const char* title;
  };
  for (const Case& c : {Case{ServerKind::Uol, 554710, "São Paulo (1)"},
                        Case{ServerKind::Bol, 354710, "São Paulo (1)"},
                        Case{ServerKind::Classic, 454710, "Bate-papo UOL - Clássico - São Paulo (1)"}}) {
    // Each kind starts from a fresh window and an empty log, so counts and log lines belong to
    // this case alone.
    window = RecordingWindow{};
    log.lines.clear();
    Target(c.kind, c.nodeId, QStringLiteral("[05]ana %1").arg(int(c.kind)));
    window.inputs.uolColour = 1;
    window.inputs.bolColour = 3;
    entry.Start();
    ASSERT_TRUE(WaitForCodePage()) << c.nodeId;
    // Reads the shown picture's code from the control port and sends it, as a user would type it.
    const QString code = CodeOf(window.codePages[0]);
    ASSERT_FALSE(code.isEmpty());
    entry.SendCode(code);
    ASSERT_TRUE(WaitForRoom()) << log.lines.join(u'\n').toStdString();
    const RoomOpening& room = window.opened[0];
    EXPECT_EQ(room.kind, c.kind);
    EXPECT_EQ(room.serviceNick, QStringLiteral("[05]ana %1").arg(int(c.kind)));
    // serviceNick and typedNick keep the "[05]" avatar prefix; nickLabel drops it.
    EXPECT_EQ(room.nickLabel, QStringLiteral("ana %1").arg(int(c.kind)));
    EXPECT_EQ(room.typedNick, QStringLiteral("[05]ana %1").arg(int(c.kind)));
    // The Classic caption keeps the whole title, as ParseRoomPage does for Classic titles other
    // than the bare one.
    EXPECT_EQ(room.caption, QString::fromUtf8(c.title));
    EXPECT_EQ(room.streamPort, Service().Port("stream"));
    EXPECT_EQ(room.streamHost, "127.0.0.1");
    EXPECT_EQ(room.nodeId, QString::number(c.nodeId));
    EXPECT_FALSE(room.entryToken.isEmpty());
    EXPECT_TRUE(room.roomCookie.contains("bpnick=")) << room.roomCookie.toStdString();
    EXPECT_EQ(window.corner, 1);
    EXPECT_EQ(window.histories, 1);
    EXPECT_EQ(window.services, QList<ServerKind>{c.kind});
    EXPECT_EQ(log.lines, (QStringList{"conector|buscando informações.", "conector|logado. Abrindo antispam...",
                                      "conector|entrada postada.",
                                      "conector|porta: " + QString::number(Service().Port("stream"))}));
    // The service got the visitor's form with the service's own colour code.
    const QJsonObject post = Received(c.nodeId).last().toObject();
    // colour 3 of the Bol table arrives as "#324395" and colour 1 of the other table as "#fe0000":
    // the service has turned %23 back into '#'.
    EXPECT_EQ(post["co"].toString(), c.kind == ServerKind::Bol ? "#324395" : "#fe0000");
    EXPECT_EQ(post["ioc"].toString(), "n");
  }
}

TEST_F(RoomEntryTest, ARefusalEndsTheEntryOrStartsItAgainWithAutoretry) {
  Target(ServerKind::Uol, 554730, QStringLiteral("Todos"));
  entry.Start();
  ASSERT_TRUE(WaitForCodePage());
  entry.SendCode(CodeOf(window.codePages[0]));
  ASSERT_TRUE(WaitForLine("conector|nick inválido ou indisponível."));
  // A wrong code: without "Autoretry" that is all.
  Target(ServerKind::Uol, 554730, QStringLiteral("bia"));
  entry.Start();
  ASSERT_TRUE(WaitForCodePage(2));
  entry.SendCode(QStringLiteral("errado"));
  ASSERT_TRUE(WaitForLine("conector|erro ao postar imagem antispam."));
  // Lets any queued restart run before counting, so a count of 2 shows that no new picture came.
  QCoreApplication::processEvents();
  EXPECT_EQ(window.codePages.size(), 2);
  // With it, the entry starts again and shows a new picture.
  window.inputs.autoRetry = true;
  entry.Start();
  ASSERT_TRUE(WaitForCodePage(3));
  entry.SendCode(QStringLiteral("errado"));
  // With autoRetry a wrong code starts the entry again, and the new picture must differ from the
  // refused one.
  ASSERT_TRUE(WaitForCodePage(4));
  EXPECT_NE(window.codePages[3], window.codePages[2]);
  EXPECT_EQ(log.lines.count("conector|erro ao postar imagem antispam."), 2);
  EXPECT_TRUE(window.opened.isEmpty());
}

TEST_F(RoomEntryTest, AnEntryPageThatLeadsNowhereSaysWhyAndEnds) {
  struct Case {
    const char* what;
    ServerKind kind;
    int nodeId;
    QByteArray fault;
    QString why;
  };
  const QString uolCode = Service().Host() + ":" + QString::number(Service().Port("uol"));
  const QString bolCode = Service().Host() + ":" + QString::number(Service().Port("bol"));
  // The %1 and %2 are filled with the service port and the code host, in that order, for each
  // case.
  const QString elsewhere = QStringLiteral("a imagem de segurança da página de entrada está em outro servidor "
                                           "(codigos.localhost:%1), não no servidor de códigos (%2); entrada encerrada.");
  const Case cases[] = {
      {"UOL code picture on another host", ServerKind::Uol, 554710, "codehost=other",
       elsewhere.arg(Service().Port("uol")).arg(uolCode)},
      {"BOL code picture on another host", ServerKind::Bol, 354710, "codehost=other",
       elsewhere.arg(Service().Port("bol")).arg(bolCode)},
      {"a room that does not exist", ServerKind::Uol, 999, "",
       "a página de entrada não traz a imagem de segurança nem a chave; entrada encerrada."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    window = RecordingWindow{};
    log.lines.clear();
    // The fault query makes the service put the code picture on another host. An empty query sets
    // no fault, so node 999 simply does not exist.
    Service().Control("POST", "/faults?" + c.fault);
    Target(c.kind, c.nodeId);
    entry.Start();
    const bool ended = test::WaitUntil([&] { return window.ended > 0; });
    // Faults are cleared before the assertion, so a failure here does not carry them into the next
    // case.
    Service().Control("POST", "/faults/clear");
    ASSERT_TRUE(ended) << log.lines.join(u'\n').toStdString();
    EXPECT_EQ(log.lines, (QStringList{"conector|buscando informações.", "conector|" + c.why}));
    EXPECT_TRUE(window.codePages.isEmpty());
    EXPECT_EQ(window.ended, 1);
  }
}

TEST_F(RoomEntryTest, FifteenOpenRoomsStopTheEntrySilently) {
  Target(ServerKind::Uol, 554710);
  // With kMaxRooms already open, Start still moves the window to the corner, then stops without
  // logging or updating histories.
  window.rooms = RoomEntry::kMaxRooms;
  entry.Start();
  EXPECT_EQ(window.corner, 1);
  EXPECT_EQ(window.histories, 0);
  EXPECT_TRUE(log.lines.isEmpty());
  // One room fewer lets the entry go on to fetch a code picture.
  window.rooms = RoomEntry::kMaxRooms - 1;
  entry.Start();
  EXPECT_EQ(log.lines, QStringList{"conector|buscando informações."});
  ASSERT_TRUE(WaitForCodePage());
}

TEST_F(RoomEntryTest, ASubscriberEntersAHiddenKeyRoomWithoutACodePicture) {
  // Only the credentials are set. Start has to log in itself before entering.
  login.SetCredentials(QString::fromLatin1(kUolUser), QString::fromLatin1(kUolPassword));
  for (const auto& [kind, nodeId] : {std::pair{ServerKind::Uol, 554713}, std::pair{ServerKind::Classic, 454713}}) {
    window = RecordingWindow{};
    window.inputs.uolPlus = true;
    Target(kind, nodeId, QStringLiteral("assinante"));
    entry.Start();  // logs in first: the picture is not loaded yet
    ASSERT_TRUE(WaitForRoom()) << log.lines.join(u'\n').toStdString();
    EXPECT_FALSE(login.VisitorLogin());
    EXPECT_TRUE(login.AvatarLoaded());
    EXPECT_TRUE(window.codePages.isEmpty());
    EXPECT_EQ(window.opened[0].serviceNick, "assinante");
    EXPECT_FALSE(entry.HasCodeImage());
    const QJsonObject post = Received(nodeId).last().toObject();
    // ioc=y comes from uolPlus. The body has the subscriber shape and no code picture was shown.
    EXPECT_EQ(post["ioc"].toString(), "y");
    EXPECT_EQ(post["corA"].toString(), "#000000");
    EXPECT_TRUE(post["body"].toString().startsWith("co=%23000000&key=")) << post["body"].toString().toStdString();
  }
  // The second entry did not log in again.
  EXPECT_EQ(log.lines.count("login|informações de login postadas."), 1);
}

TEST_F(RoomEntryTest, LoginWithRightAndWrongCredentials) {
  // A visitor login posts, receives the profile id, and then loads an avatar that the view
  // accepts.
  LogIn(kVisitorUser, kVisitorPassword);
  EXPECT_TRUE(login.VisitorLogin());
  EXPECT_TRUE(login.AvatarLoaded());
  EXPECT_TRUE(avatarBytes.startsWith("\xFF\xD8"));
  EXPECT_EQ(log.lines, (QStringList{"login|criando requisição para UOL Mais.", "login|postando informações...",
                                    "login|informações de login postadas.",
                                    "login|ID do Perfil UOL recebida com sucesso. baixando avatar...",
                                    "ID #|fulano3"}));
  log.lines.clear();
  // A wrong password logs the failed id lookup and leaves the login neither visitor nor
  // avatar-loaded.
  LogIn(kUolUser, "errada");
  EXPECT_FALSE(login.VisitorLogin());
  EXPECT_FALSE(login.AvatarLoaded());
  EXPECT_EQ(log.lines, (QStringList{"login|criando requisição para assinante UOL.", "login|postando informações...",
                                    "login|informações de login postadas.",
                                    "login|erro ao buscar id do Perfil UOL. Confira seu usuário/senha."}));
  log.lines.clear();
  // Empty credentials log one error and post nothing.
  LogIn("", "");
  EXPECT_EQ(log.lines, QStringList{"login|Erro. Confira seu email/senha do UOL Mais."});
}

// With uolPlus set and no credentials, Start opens the subscriber dialog and logs nothing.
TEST_F(RoomEntryTest, MissingCredentialsWithUolPlusOpenTheDialogInstead) {
  Target(ServerKind::Uol, 554710);
  window.inputs.uolPlus = true;
  entry.Start();
  EXPECT_EQ(window.dialogs, 1);
  EXPECT_TRUE(log.lines.isEmpty());
}
