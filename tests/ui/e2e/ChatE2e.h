#pragma once
// Two people chatting through the local chat service, as users would: the
// main frame, the connector's entry with the security code typed in, and the
// room windows with their bodies. The code comes from the service's control
// port, as a person would read it off the picture.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "base/Folders.h"
#include "base/TXMLConfig.h"
#include "body/BodyView.h"
#include "common/Keyboard.h"
#include "common/LogAndFiles.h"
#include "common/TestHome.h"
#include "entry/SecurityCheckPage.h"
#include "entry/TfConector.h"
#include "frame/TMainForm.h"
#include "room/ComposerPanel.h"
#include "room/TfCenter2.h"
#include "ui/room/RoomTestSupport.h"
#include "unit/entry/EntryService.h"

namespace zumbio::test {

class ChatE2e : public EntryService {
 protected:
  void SetUp() override {
    EntryService::SetUp();
    Folders::EnsureAll();
    TXMLConfig cfg;
    cfg.Write(Keys::Sala::FazerPropaganda, false);  // no announcements unless a test asks for them
    cfg.Write(Keys::Sala::Maximizar, false);
  }
  void TearDown() override {
    frame_.reset();
    other_ = nullptr;
    EntryService::TearDown();
  }
  TMainForm& Frame() {
    if (!frame_) {
      frame_ = std::make_unique<TMainForm>();
      frame_->CreateConnector();
      frame_->resize(1100, 800);
      frame_->show();
    }
    return *frame_;
  }
  QList<TfCenter2*> Rooms() {
    QList<TfCenter2*> rooms;
    for (QMdiSubWindow* w : Frame().Workspace()->subWindowList())
      if (auto* room = qobject_cast<TfCenter2*>(w->widget())) rooms << room;
    return rooms;
  }
  // The connector enters the room with the nick; the typed code is the one on the picture.
  // Returns the new room window once joined, or null.
  TfCenter2* Enter(ServerKind kind, int nodeId, const QString& nick, bool waitForJoin = true) {
    TfConector& c = *Frame().Connector();
    const int before = int(Rooms().size());
    c.SetNick(nick);
    c.EnterRoom(kind, QString::number(nodeId));
    SecurityCheckPage& page = *c.CodeCheck();
    if (!QTest::qWaitFor([&] { return c.CurrentMiddlePage() == TfConector::CodePage && page.HasPicture(); }, kWaitMs))
      return nullptr;
    // The page puts the focus into the code box.
    if (!Type(page.CodeBox(), CodeFrom(page.ShownUrl())) || !Press(page.CodeBox(), Qt::Key_Return)) return nullptr;
    if (!QTest::qWaitFor([&] { return Rooms().size() > before; }, kWaitMs)) return nullptr;
    TfCenter2* room = Rooms().last();
    if (waitForJoin && !QTest::qWaitFor([&] { return room->Session().Joined; }, kWaitMs)) return nullptr;
    return room;
  }
  // Waits until the body holds the text (in its HTML); the body's HTML then.
  static QString WaitForBody(TfCenter2& room, const QString& text) {
    QString html;
    (void)QTest::qWaitFor([&] {
      html = BodyHtml(*room.wbBody);
      return html.contains(text);
    }, kWaitMs);
    return html;
  }
  // Brings the room to the front, types the message into its composer and
  // presses Enter; false when the composer did not take the focus.
  [[nodiscard]] static bool Say(TfCenter2& room, const QString& text) {
    auto* window = qobject_cast<QMdiSubWindow*>(room.parentWidget());
    window->mdiArea()->setActiveSubWindow(window);
    QComboBox* composer = room.pControle->eASays;
    return ClickInto(composer) && Type(composer, text) && Press(composer, Qt::Key_Return);
  }
  static QByteArray Node(int nodeId) { return QByteArray::number(nodeId); }
  // Points every host role at another service than the suite's (null: back to the suite's).
  void UseService(LocalChatService* other) {
    other_ = other;
    LocalChatService& s = other ? *other : Service();
    SetLocalService(s.Host(), s.Base());
  }
  QString CodeFrom(const QString& pictureUrl) const {
    if (!other_) return CodeOf(pictureUrl);
    const QString path = QUrl(pictureUrl).path();
    const QString key = path.mid(1, path.size() - 1 - int(sizeof("=.jpg") - 1));
    return other_->Control("GET", "/challenge?key=" + key.toLatin1()).object()["code"].toString();
  }

  LocalChatService* other_ = nullptr;
  ScopedHome home_;
  std::unique_ptr<TMainForm> frame_;
  LogCapture log_;
};

}  // namespace zumbio::test
