// The room window's body: its callbacks, its menu, clearing, the size hint,
// addresses that pages open, and the conversation log.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QDateTime>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QGridLayout>
#include <QToolButton>
#include <QWidgetAction>

#include "base/Folders.h"
#include "base/LogLine.h"
#include "base/TXMLConfig.h"
#include "body/BodyView.h"
#include "datafiles/ProgramLists.h"
#include "platform/DesktopOpener.h"
#include "room/ComposerPanel.h"
#include "room/ConversationLog.h"
#include "room/Notice.h"
#include "room/OneClickMessages.h"
#include "room/RenderEntry.h"
#include "room/RoomAlerts.h"
#include "room/RoomFiles.h"
#include "room/TfCenter2.h"
#include "room/TfQuote.h"
#include "room/WebcamInvitation.h"
#include "text/FormEncoding.h"
#include "text/Markup.h"
#include "text/Utilities.h"

namespace zumbio {
namespace {

// The selection is form-encoded and appended after "search?q=". The host comes from MakerPage's
// WebSearch role.
QUrl WebSearchAddress(const QString& selection) {
  return MakerPage(HostRole::WebSearch, QStringLiteral("search?q=") + FormEncode(selection));
}

// The room's name as the favourites keep it: the caption without the service's prefixes.
QString FavouriteCaption(QString caption) {
  // remove() drops every occurrence, wherever it appears, not just a leading one. For example,
  // "UOL - Sala 1" becomes "Sala 1".
  for (const char* prefix : {"UOL - ", "BOL - ", "Clássico - "}) caption.remove(QString::fromUtf8(prefix));
  return caption;
}

bool WebAddress(const QUrl& url) {
  // Only http and https pass. Every other scheme is refused by OpenAddress.
  return url.scheme() == QStringLiteral("http") || url.scheme() == QStringLiteral("https");
}

}  // namespace

// Requests from the page to open a new window go through OpenAddress, so they are filtered by
// scheme like any other address.
void TfCenter2::WireBody() {
  connect(&wbBody->Bridge(), &BodyBridge::Called, this, &TfCenter2::OnBodyCall);
  connect(wbBody, &BodyView::KeyCaught, this, [this](int key) { OnKey(key, false); });
  connect(wbBody, &BodyView::NewWindow, this, &TfCenter2::OpenAddress);
  connect(wbBody, &BodyView::MenuWanted, this, &TfCenter2::ShowBodyMenu);
}

void TfCenter2::WriteBody(const QString& html, bool autoScroll) { wbBody->Write(html, autoScroll); }

void TfCenter2::AppendEntry(const QString& entry, bool notPersonal, bool isEntryOrExit, bool fromMe) {
  // bodyEntryCount_ feeds SizeHint's decision to suggest clearing. Auto-scroll follows the
  // fsbRolagem button.
  wbBody->Write(AppendEntryHtml(entry, notPersonal, isEntryOrExit, fromMe), fsbRolagem->isChecked());
  ++bodyEntryCount_;
}

void TfCenter2::ShowNotice(const QString& html) {
  // The notice is written before the limit check, so it still shows if the program then quits.
  wbBody->Write(NoticeHtml(html), fsbRolagem->isChecked());
  // The room limit: more rooms than allowed end the program.
  if (frame_.CountChildren(ChildKind::Room) > kRoomLimit) {
    LogLine(QStringLiteral("sala"), QStringLiteral("limite de salas excedido."));
    // The quit is queued, so the current call returns before the event loop ends.
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
  }
}

void TfCenter2::ClearBody() {
  // Resetting the count makes the size hint start over after a clear.
  bodyEntryCount_ = 0;
  wbBody->Clear(fsbRolagem->isChecked());
}

void TfCenter2::SizeHint() {
  // The notice goes through ShowNotice, so it is also subject to the room-limit check.
  if (SizeHintDue(miSugerirLimpar_->isChecked(), bodyEntryCount_)) ShowNotice(SizeHintNotice());
}

// ---- callbacks from the body ----

void TfCenter2::OnBodyCall(const BodyCallRequest& request) {
  // The signal is emitted for every call before this window handles it, including ChangeNick,
  // which does nothing here.
  emit BodyCalled(request);
  switch (request.call) {
    case BodyCall::ChangeNick:
      break;
    case BodyCall::NickClick:
      // Only a nick still in the room.
      if (!visit_->People().PresentNicks.contains(request.args[0])) break;
      NickClicked(request.args[0]);
      tiFocus.start();
      break;
    case BodyCall::ImgClick:
      // While away by hand, a click on a nick's image shows an error box instead of the nick menu.
      if (visit_->Away().Manual()) {
        QMessageBox::critical(this, QStringLiteral("Zumbio"), QStringLiteral("Você está em modo Away"));
        break;
      }
      ShowBodyNickMenu(request.args[0], QCursor::pos());
      break;
    case BodyCall::LimpaBody:
      ClearBody();
      break;
    case BodyCall::Camera:
      InviteToPrivateRoom(request.args[0]);
      break;
    case BodyCall::PlayMidi:
      HandMidiToPlayer(request.args[0], request.args[1], request.args[2]);
      break;
    case BodyCall::QuoteClick:
      if (!visit_->Away().Manual()) QuoteLine(request.args[0]);  // not while away by hand
      break;
    case BodyCall::TubeClick:
      frame_.PlayVideo(request.args[0]);
      break;
    case BodyCall::EntrarDeNovo:
      // Re-entry reuses this visit's node and typed nick. Nothing happens when the frame has no
      // connector.
      if (RoomEntering* connector = frame_.Connector())
        connector->EnterRoomAs(kind_, visit_->Session().NodeID, visit_->Session().TypedNick);
      break;
  }
}

void TfCenter2::SetComposerText(const QString& text) { pControle->SetText(text); }

void TfCenter2::AnnounceNowPlaying(NowPlayingSource source, const QString& title) {
  // Any source other than Winamp or the Zumbio Player is gated by the Windows Media Player item.
  const QAction* item = source == NowPlayingSource::Winamp         ? mniWinamp
                        : source == NowPlayingSource::ZumbioPlayer ? mniZmbPlayer
                                                                   : miWMP;
  if (item->isChecked()) visit_->AnnounceNowPlaying(source, title);
}

void TfCenter2::QuoteLine(const QString& quoted) {
  // The dialog shows the prepared quote. On acceptance, the quote plus the user's comment is sent
  // through the normal composer path.
  TfQuote dialog(TfQuote::PrepareQuoted(quoted), this);
  if (dialog.exec() != QDialog::Accepted) return;
  pControle->SetText(TfQuote::ComposerText(TfQuote::PrepareQuoted(quoted), dialog.Comment()));
  SendFromComposer();
}

void TfCenter2::SendFromComposer() {
  // Focus returns to the input box first, so it is back there even when nothing is sent.
  pControle->eASays->setFocus();
  const RoomSettings& s = Settings();
  ComposerState state;
  state.kind = kind_;
  state.text = pControle->Text();
  state.capitaliseFirst = s.capitalFirst;
  // A null corrector means correction is off for this message.
  state.corrector = s.corrector ? &frame_.Lists().Corrector() : nullptr;
  state.iconIndexUol = pControle->IconIndexUol;
  state.iconIndexBol = pControle->IconIndexBol;
  state.soundIndex = pControle->SoundIndex();
  state.action = pControle->cbAction->currentText();
  state.targetNick = visit_->Targets().CurrentTab().nick;
  state.reserved = pControle->cbRSV->isChecked();
  state.upsideDown = miUpsideDown->isChecked();
  state.reverse = miReverse->isChecked();
  const ComposedMessage composed = ComposeFromComposer(state);
  // A slash command clears the input and runs. It is never sent or added to the history.
  if (composed.command != SlashCommand::None) {
    pControle->SetText(QString());
    RunSlashCommand(composed.command);
    return;
  }
  // The history is updated before the send check, so text that is not sent can still be
  // remembered.
  if (s.keepMessages && !composed.historyText.isEmpty()) pControle->RememberSent(composed.historyText, s.messagesCount);
  if (!composed.send) return;
  // The input is cleared and the icon and sound reset only when a message is actually sent.
  pControle->SetText(QString());
  pControle->ResetIconAndSound();
  visit_->SendRoomMessage(composed.message);
}

SendStyle TfCenter2::CurrentSendStyle() const {
  const RoomSettings& s = Settings();
  SendStyle style;
  // A disabled prefix or suffix becomes an empty string rather than the stored text.
  style.initialText = s.initial ? s.initialText : QString();
  style.finalText = s.final ? s.finalText : QString();
  style.textColour = pControle->TextColorIndex;
  style.backColour = pControle->BackColorIndex;
  style.hacker = miHacker->isChecked();
  style.neto = miNeto->isChecked();
  style.matrixrose = miMatrix->isChecked();
  return style;
}

void TfCenter2::BuildConverterItems() {
  QMenu* converters = pmMais_->addMenu(QStringLiteral("Conversor"));
  converters->setObjectName(QStringLiteral("pmConversor"));
  // Each pair holds a reference to a member pointer, so the loop assigns miHacker and the other
  // members. The items are not grouped, so several converters can be checked at once.
  const std::pair<QAction*&, QString> items[] = {
      {miHacker, QStringLiteral("Hacker")},
      {miNeto, QStringLiteral("Neto")},
      {miMatrix, QStringLiteral("Matrixrose")},
      {miUpsideDown, QStringLiteral("ıuʌǝɹʇıpo")},
      {miReverse, QStringLiteral("oirártnoc oA")},
  };
  for (const auto& [item, caption] : items) {
    item = converters->addAction(caption);
    item->setCheckable(true);
  }
}

void TfCenter2::RunSlashCommand(SlashCommand command) {
  switch (command) {
    case SlashCommand::Leave: Leave(); break;
    case SlashCommand::Player: frame_.Run(FrameCommand::Player); break;
    case SlashCommand::Radio: frame_.Run(FrameCommand::Radio); break;
    case SlashCommand::Search: frame_.Run(FrameCommand::Search); break;
    case SlashCommand::Converter: frame_.Run(FrameCommand::Converter); break;
    case SlashCommand::Preferences: frame_.Run(FrameCommand::Preferences); break;
    case SlashCommand::StatusBar: frame_.Run(FrameCommand::StatusBar); break;
    case SlashCommand::Connector: frame_.Run(FrameCommand::Connector); break;
    case SlashCommand::HideToTray: frame_.Run(FrameCommand::HideToTray); break;
    // /away behaves exactly like the away button, including its dialogs.
    case SlashCommand::Away: ToggleAway(); break;
    case SlashCommand::SendMidiQueue: SendMidiQueue(); break;
    case SlashCommand::None: break;
  }
}

// ---- addresses the body opens ----

void TfCenter2::OpenAddress(const QUrl& address) {
  const QString text = address.toString();
  // A declining link is loaded in a hidden view, created on first use and reused afterwards. Each
  // load replaces what it held before.
  if (text.contains(QStringLiteral("ChatDenyingCommand"))) {
    // Declining an invitation: loaded silently in the hidden view.
    if (!WebAddress(address)) return;
    if (!ew1_) {
      ew1_ = new BodyView(this);
      ew1_->setObjectName(QStringLiteral("ew1"));
      ew1_->hide();
    }
    ew1_->load(address);
    return;
  }
  if (!WebAddress(address)) {
    // Refused addresses are logged, cut to their first 120 characters.
    LogLine(QStringLiteral("sala"), QStringLiteral("endereço recusado: ") + text.left(120));
    return;
  }
  // The service's private video rooms open in a video window; other pages in the browser.
  if (text.contains(QStringLiteral("bpm"))) {
    // The video window gets no form data for a plain address.
    frame_.OpenVideoWindow({address, {}, Settings().privateWindow});
    return;
  }
  OpenUrl(address);
}

void TfCenter2::InviteToPrivateRoom(const QString& nick) {
  // Only nicks still present can be invited. The server index is drawn at random from 0 to
  // kWebcamServers - 1.
  if (!visit_->People().PresentNicks.contains(nick)) return;
  const std::optional<WebcamInvitation> invitation = BuildWebcamInvitation(
      kind_, Session().EntryToken, nick, int(QRandomGenerator::global()->bounded(kWebcamServers)));
  // When BuildWebcamInvitation gives no invitation, nothing opens.
  if (!invitation) return;
  frame_.OpenVideoWindow({invitation->address, invitation->form, Settings().privateWindow});
}

void TfCenter2::OpenMicroblog() {
  const TXMLConfig cfg;
  QString text = cfg.Read(Keys::Login::TwitterText);
  // Placeholders match case-insensitively, so "[nick]" is replaced just like "[NICK]".
  text.replace(QStringLiteral("[NOMEDASALA]"), windowTitle(), Qt::CaseInsensitive);
  text.replace(QStringLiteral("[SERVIDOR]"), kind_ == ServerKind::Bol ? QStringLiteral("BOL") : QStringLiteral("UOL"),
               Qt::CaseInsensitive);
  text.replace(QStringLiteral("[NICK]"), pControle->lNick->text(), Qt::CaseInsensitive);
  // The referer is percent-encoded by QUrl, while the text goes through FormEncode.
  const QString referer = QString::fromLatin1(QUrl::toPercentEncoding(MakerPage(HostRole::MakerChat).toString()));
  frame_.OpenMicroblog(MakerPage(HostRole::Microblog, QStringLiteral("intent/tweet?original_referer=") + referer +
                                             QStringLiteral("&text=") + FormEncode(text) +
                                             QStringLiteral("&via=ZumbioChat")));
}

// ---- menus ----

void TfCenter2::BuildMenus() {
  // Settings only set the initial checks. Later toggles write to the visit's options, not back to
  // the settings.
  const RoomSettings& s = Settings();
  pmBody_ = new QMenu(QStringLiteral("Body"), this);
  pmBody_->setObjectName(QStringLiteral("pmBody"));
  pmBody_->addAction(QStringLiteral("Exibir código fonte"), this, [this] {
    wbBody->page()->triggerAction(QWebEnginePage::ViewSource);
  });
  pmBody_->addAction(QStringLiteral("Limpar"), this, &TfCenter2::ClearBody);
  pmBody_->addAction(QStringLiteral("Mudar cor de fundo"), this, [this] {
    const QColor colour = QColorDialog::getColor(Qt::white, this);
    // A cancelled colour dialog returns an invalid colour, and then nothing changes.
    if (!colour.isValid()) return;
    // The colour is given as upper-case "#RRGGBB". The script does nothing when the page has no
    // body yet.
    wbBody->RunScript(QStringLiteral("document.body && (document.body.style.backgroundColor = '%1');")
                          .arg(colour.name(QColor::HexRgb).toUpper()));
  });
  QAction* find = pmBody_->addAction(QStringLiteral("Localizar..."));
  find->setVisible(false);
  miCopiar_ = pmBody_->addAction(QStringLiteral("Copiar"), this, [this] {
    wbBody->page()->triggerAction(QWebEnginePage::Copy);
  });
  miBuscar_ = pmBody_->addAction(QStringLiteral("Buscar no Google"), this, [this] {
    // The search uses the selection saved by PrepareBodyMenu, not the page's current selection.
    if (!bodySelection_.isEmpty()) OpenUrl(WebSearchAddress(bodySelection_));
  });
  pmBody_->addSeparator();
  auto toggle = [this](const QString& caption, bool on) {
    QAction* a = pmBody_->addAction(caption);
    a->setCheckable(true);
    a->setChecked(on);
    return a;
  };
  miAvatares_ = toggle(QStringLiteral("Visualizar avatares"), s.showAvatars);
  miEmoticons_ = toggle(QStringLiteral("Visualizar emoticons"), s.showEmoticons);
  miPerfil_ = toggle(QStringLiteral("Visualizar Perfil UOL (antigo UOLK)"), s.showProfile);
  miCores_ = toggle(QStringLiteral("Visualizar mensagens coloridas"), s.showColours);
  miFormatos_ = toggle(QStringLiteral("Visualizar mensagens formatadas"), s.showFormats);
  // This item has no toggled handler; SizeHint reads its check state directly.
  miSugerirLimpar_ = toggle(QStringLiteral("Sugerir limpar Body"), s.suggestClear);
  connect(miAvatares_, &QAction::toggled, this, [this](bool on) { visit_->Options().showAvatars = on; });
  connect(miEmoticons_, &QAction::toggled, this, [this](bool on) { visit_->Options().showEmoticons = on; });
  connect(miPerfil_, &QAction::toggled, this, [this](bool on) { visit_->Options().showProfile = on; });
  connect(miCores_, &QAction::toggled, this, [this](bool on) { visit_->Options().showColours = on; });
  connect(miFormatos_, &QAction::toggled, this, [this](bool on) { visit_->Options().showFormats = on; });
  pmBody_->addSeparator();
  pmBody_->addAction(QStringLiteral("Adicionar aos Favoritos"), this, [this] {
    frame_.OfferFavourite({static_cast<int>(kind_), FavouriteCaption(windowTitle()), visit_->Session().NodeID});
  });
  QMenu* show = pmBody_->addMenu(QStringLiteral("Exibir (na sala)"));
  show->addAction(QStringLiteral("Tempo na sala"), this, [this] {
    // Time in the room is measured from the session's EnteredAt to now.
    visit_->SendRoomMessage(TimeInRoomMessage(visit_->Session().EnteredAt, QDateTime::currentDateTime()));
  });
  show->addAction(QStringLiteral("Usuários bloqueados"), this,
                  [this] { visit_->SendRoomMessage(BlockedUsersMessage(visit_->People().IgnoredNicks)); });
  show->addAction(QStringLiteral("Amigos na sala"), this, [this] {
    const ProgramLists& lists = frame_.Lists();
    // Friendship is passed in as a predicate over the program lists, along with whether the
    // friends list is empty.
    visit_->SendRoomMessage(FriendsInRoomMessage(
        visit_->People().PresentNicks, visit_->Session().ServiceNick,
        [&lists](const QString& nick) { return lists.IsFriend(nick); }, lists.Friends().isEmpty()));
  });
  QMenu* listening = show->addMenu(QStringLiteral("   O que estou ouvindo"));
  listening->setToolTipsVisible(true);
  const auto source = [listening](const QString& caption, bool on) {
    QAction* item = listening->addAction(caption);
    item->setCheckable(true);
    item->setChecked(on);
    return item;
  };
  mniWinamp = source(QStringLiteral("Winamp"), s.nowPlayingWinamp);
  mniZmbPlayer = source(QStringLiteral("Zumbio Player"), s.nowPlayingPlayer);
  miWMP = source(QStringLiteral("Windows Media Player *"), s.nowPlayingPlugin);
  miWMP->setToolTip(QStringLiteral("Requer o plugin Zumbio Now Playing instalado"));
  listening->addAction(QStringLiteral("Last.fm **"))->setVisible(false);
  // The other desktop player is polled for all rooms, or not at all.
  connect(mniWinamp, &QAction::toggled, this, [this](bool on) { frame_.SetOtherPlayerPoll(on); });

  pmMais_ = new QMenu(QStringLiteral("Mais..."), this);
  pmMais_->setObjectName(QStringLiteral("pmMais"));
  connect(pmMais_->addAction(QStringLiteral("Fila de Midis")), &QAction::triggered, this, [this] { ShowQueuePanel(false); });
  FillIgnoreMenu(pmMais_->addMenu(QStringLiteral("Ignore")));
  connect(pmMais_, &QMenu::aboutToShow, this, [this] {
    // The body menu rides along as the sixth item, "Body", search reset and disabled.
    pmMais_->removeAction(pmBody_->menuAction());
    PrepareBodyMenu(QString());
    const QList<QAction*> items = pmMais_->actions();
    // The body menu is removed first so it appears only once. With fewer than six items, value(5)
    // is null and the menu is appended at the end. PrepareBodyMenu with an empty selection
    // disables Copiar and Buscar here.
    pmMais_->insertMenu(items.value(5), pmBody_);
  });
  connect(fsbMais, &QToolButton::clicked, this, [this] { pmMais_->popup(QCursor::pos()); });
}

void TfCenter2::PrepareBodyMenu(const QString& selection) {
  // For a selection like "abcdefghijkl", the item reads "Buscar 'abcdefghij...' no Google".
  bodySelection_ = selection;
  const bool any = !selection.isEmpty();
  miCopiar_->setEnabled(any);
  miBuscar_->setEnabled(any);
  miBuscar_->setText(any ? QStringLiteral("Buscar '") + selection.left(10) +
                               (selection.size() > 10 ? QStringLiteral("...") : QString()) +
                               QStringLiteral("' no Google")
                         : QStringLiteral("Buscar no Google"));
}

void TfCenter2::ShowBodyMenu(const QPoint& globalPos) {
  // The body menu is taken out of "Mais..." so it can pop up on its own, using the page's live
  // selection.
  pmMais_->removeAction(pmBody_->menuAction());
  PrepareBodyMenu(wbBody->selectedText());
  pmBody_->popup(globalPos);
}

void TfCenter2::BuildEmoticonMenu() {
  // One button per emoticon, 18 to a column ("[00]" to "[17]" in the first).
  emoticonMenu_ = new QMenu(this);
  emoticonMenu_->setObjectName(QStringLiteral("pmEmoticons"));
  auto* grid = new QWidget(emoticonMenu_);
  auto* layout = new QGridLayout(grid);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(0);
  const QString folder = Folders::Program() + QStringLiteral("imagem/emoticons/");
  const QStringList& codes = EmoticonCodes();
  for (int i = 0; i < codes.size(); ++i) {
    const QString caption = u'[' + codes[i] + u']';
    auto* item = new QToolButton(grid);
    item->setObjectName(caption);
    item->setText(caption);
    item->setIcon(QIcon(folder + u'e' + codes[i] + QStringLiteral(".png")));
    item->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    item->setAutoRaise(true);
    connect(item, &QToolButton::clicked, this, [this, caption] {
      emoticonMenu_->close();
      // Ampersands are removed from the caption before it goes into the input box.
      pControle->AppendText(QString(caption).remove(u'&'));
    });
    // Codes fill the grid column by column. With 18 rows, code index 20 lands in row 2 of column
    // 1.
    layout->addWidget(item, i % kEmoticonsPerColumn, i / kEmoticonsPerColumn);
  }
  auto* action = new QWidgetAction(emoticonMenu_);
  action->setDefaultWidget(grid);
  emoticonMenu_->addAction(action);
  pControle->SetEmoticonMenu(emoticonMenu_);
}

// ---- conversation log ----

void TfCenter2::SaveLogThen(std::function<void()> next) {
  // The file name is fixed from the title and the time before the asynchronous sync starts.
  const QString name = ConversationLogName(windowTitle(), QDateTime::currentDateTime());
  // Entries the user deleted are left out: the page knows them first.
  wbBody->SyncEntries([this, name, next = std::move(next)] {
    // This runs only after the page has reported its entries. logDone_ is set before next runs.
    WriteConversationLog(name, bodyHead_, wbBody->Entries());
    logDone_ = true;
    next();
  });
}

// ---- whether the room is seen ----

bool TfCenter2::SeenByUser() const {
  const QWidget* top = window();
  // A hidden room, a hidden top window or a minimised top window is never seen.
  if (!isVisible() || !top->isVisible() || top->isMinimized()) return false;
  auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
  if (!sub) return true;
  if (sub->isMinimized()) return false;
  const QMdiArea* area = sub->mdiArea();
  if (!area) return true;
  const QList<QMdiSubWindow*> order = area->subWindowList(QMdiArea::StackingOrder);  // the front one last
  // The loop checks subwindows stacked above this one. If the room is not in the list, indexOf
  // gives -1, i starts at 0 and the loop is skipped. Only a single visible window that fully
  // contains the room counts as hiding it.
  for (qsizetype i = order.indexOf(sub) + 1; i > 0 && i < order.size(); ++i) {
    const QMdiSubWindow* front = order[i];
    if (front->isVisible() && !front->isMinimized() && front->geometry().contains(sub->geometry())) return false;
  }
  return true;
}

void TfCenter2::WatchSeen() {
  // The frame (minimised, hidden by the boss key), the room's own child
  // window, and the other windows taking the front.
  auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
  // Filters are installed only when the parent subwindow or top window changes. UniqueConnection
  // stops a repeated WatchSeen from connecting the timer twice.
  if (sub && sub != seenSub_) {
    sub->installEventFilter(this);
    seenSub_ = sub;
    if (QMdiArea* area = sub->mdiArea())
      connect(area, &QMdiArea::subWindowActivated, &tSeen_, qOverload<>(&QTimer::start), Qt::UniqueConnection);
  }
  if (QWidget* top = window(); top != this && top != seenTop_) {
    top->installEventFilter(this);
    seenTop_ = top;
  }
  // Each call restarts tSeen_.
  tSeen_.start();
}

bool TfCenter2::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ParentChange:
      // Reparenting can change the subwindow and top window being watched, so the watch is set up
      // again.
      WatchSeen();
      break;
    default:
      break;
  }
  return QWidget::event(event);
}

bool TfCenter2::eventFilter(QObject* watched, QEvent* event) {
  // Events from other objects pass untouched. The filter never consumes an event itself.
  if (watched == seenTop_ || watched == seenSub_) {
    switch (event->type()) {
      case QEvent::Show:
      case QEvent::Hide:
      case QEvent::WindowStateChange:
      case QEvent::Move:
      case QEvent::Resize:
        tSeen_.start();
        break;
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace zumbio
