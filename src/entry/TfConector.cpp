/*
 * Builds the connector window and keeps its controls in step with the stored settings, the
 * subscriber login and the room entry. The constructor builds the top pages (identity and target,
 * switched by two flat buttons), the three middle pages and the menus, then reads the settings;
 * the destructor writes them back. RoomEntry drives an entry through the EntryWindow overrides: it
 * reads Inputs, asks for the code page, opens rooms and reports EntryEnded. Page changes go
 * through ShowMiddlePage, whose single-shot timer lets AdjustHeight size and raise the sub-window.
 * An application-wide event filter tracks the sub-window's height, takes Enter and handles clicks
 * on the two picture labels.
 */
#include "entry/TfConector.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/TXMLConfig.h"
#include "entry/ConnectorTables.h"
#include "entry/EntryPictures.h"
#include "entry/RoomHandOver.h"
#include "entry/SecurityCheckPage.h"
#include "entry/SpyRequests.h"
#include "entry/TfEspiar.h"
#include "entry/TfUolk.h"
#include "platform/PasswordKeyring.h"
#include "text/Avatars.h"
#include "uisupport/FlatButton.h"

namespace zumbio {
namespace {

// Upper bound of the NodeID spin box; ReadSettings also falls back to the default for stored
// values outside 0..1000000.
constexpr int kNodeIdMax = 1000000;
// ShowMiddlePage restarts the single-shot timer with this delay, so several page changes in a row
// lead to a single AdjustHeight.
constexpr int kHeightDelayMs = 10;

// The items change, the text being typed stays.
void SetItemsKeepingText(QComboBox* box, const QStringList& items) {
  // Clearing a combo box also clears its edit text, so the text is saved first and put back. Index
  // -1 keeps the first new item from replacing it.
  const QString text = box->currentText();
  box->clear();
  box->addItems(items);
  box->setCurrentIndex(-1);
  box->setEditText(text);
}

QStringList ItemsOf(const QComboBox* box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  return items;
}

QComboBox* HistoryBox(QWidget* parent, int maxLength, const QString& hint) {
  // Editable with NoInsert, so pressing Enter never adds the typed text to the list; the lists
  // change through SetItemsKeepingText or clear.
  auto* box = new QComboBox(parent);
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  box->lineEdit()->setMaxLength(maxLength);
  box->setToolTip(hint);
  box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  return box;
}

}  // namespace

// login_ is declared before entry_, so it already exists when RoomEntry is given a reference to
// it.
TfConector::TfConector(FrameServices& frame, QWidget* parent)
    : QWidget(parent),
      frame_(frame),
      login_(std::make_unique<SubscriberLogin>()),
      entry_(std::make_unique<RoomEntry>(*this, *login_)) {
  setObjectName(QStringLiteral("TfConector"));
  setWindowTitle(QStringLiteral("Conector"));
  // Scales the decoded picture into imUOLK's fixed 32x32 size. A null pixmap answers false, so
  // SubscriberLogin logs the error and does not set avatarLoaded_.
  login_->SetAvatarView([this](const QByteArray& jpeg) {
    const QPixmap picture = DecodeJpeg(jpeg);
    if (picture.isNull()) return false;
    imUOLK->setPixmap(picture.scaled(imUOLK->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return true;
  });

  // The widgets must exist before the splitter takes pcMeio and before ReadSettings fills the
  // boxes.
  BuildTop();
  BuildMiddle();
  BuildMenus();

  pLog = new QWidget(this);
  pLog->setObjectName(QStringLiteral("pLog"));
  auto* logLayout = new QVBoxLayout(pLog);
  logLayout->setContentsMargins(0, 0, 0, 0);
  // The stretch factor on the pages and none on the log gives extra height to the middle pages.
  // Neither pane can be collapsed to nothing.
  splitter_ = new QSplitter(Qt::Vertical, this);
  splitter_->addWidget(pcMeio);
  splitter_->addWidget(pLog);
  splitter_->setStretchFactor(0, 1);
  splitter_->setChildrenCollapsible(false);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(4);
  layout->addWidget(pcTopo);
  auto* switches = new QHBoxLayout;
  auto* fbDados = FlatButton(this, QStringLiteral("Dados"), QStringLiteral("Dados"));
  auto* fbServidor = FlatButton(this, QStringLiteral("Servidor"), QStringLiteral("Servidor"));
  connect(fbDados, &QToolButton::clicked, this, [this] { pcTopo->setCurrentIndex(0); });
  connect(fbServidor, &QToolButton::clicked, this, [this] { pcTopo->setCurrentIndex(1); });
  fcbAutoRetry = new QCheckBox(QStringLiteral("Autoretry"), this);
  fcbAutoRetry->setToolTip(QStringLiteral("Forçar entrada"));
  switches->addWidget(fbDados);
  switches->addWidget(fbServidor);
  switches->addWidget(fcbAutoRetry);
  switches->addStretch(1);
  layout->addLayout(switches);
  layout->addWidget(splitter_, 1);

  // Every page change restarts this timer; AdjustHeight runs once it fires.
  heightTimer_.setSingleShot(true);
  heightTimer_.setInterval(kHeightDelayMs);
  connect(&heightTimer_, &QTimer::timeout, this, &TfConector::AdjustHeight);

  pcTopo->setCurrentIndex(0);
  pcMeio->setCurrentIndex(RoomListPage);
  // Read after building, since reading fills the boxes, colours and spin box created above.
  ReadSettings();
  // Starts with no avatar: the no-avatar picture, index -1, and the nick read from the settings
  // rewritten through NickWithAvatar with -1.
  ApplyAvatar(-1);
  ApplyAvatar(-1);
  RefreshCounters();
  // Installed on the whole application so that key presses anywhere and resize events of the
  // parent sub-window reach eventFilter.
  qApp->installEventFilter(this);
}

// Runs before QWidget's destructor deletes the children, so the boxes read by WriteSettings still
// exist.
TfConector::~TfConector() { WriteSettings(); }

void TfConector::BuildTop() {
  pcTopo = new QStackedWidget(this);
  pcTopo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

  auto* dados = new QWidget(pcTopo);
  auto* grid = new QVBoxLayout(dados);
  grid->setContentsMargins(0, 0, 0, 0);
  auto* nickRow = new QHBoxLayout;
  cbNick = HistoryBox(dados, kNickMaxLength, QStringLiteral("Apelido"));
  lbContador = new QLabel(dados);
  lbContador->setObjectName(QStringLiteral("lbContador"));
  auto* limit = new QLabel(QStringLiteral("/18"), dados);
  fbNickMais = FlatButton(dados, QStringLiteral("+"),
                      QStringLiteral("Botão esquerdo: Gerenciar nicks\nBotão direito: Converter nick"));
  // The right button emits customContextMenuRequested instead of opening a default menu; the
  // tooltip names it "Converter nick".
  fbNickMais->setContextMenuPolicy(Qt::CustomContextMenu);
  fbCorUOL = FlatButton(dados, {}, QStringLiteral("Cor do nick no UOL"));
  fbCorBOL = FlatButton(dados, {}, QStringLiteral("Cor do nick no BOL"));
  // A click anywhere on the colour button opens its menu at once.
  for (QToolButton* colour : {fbCorUOL, fbCorBOL}) colour->setPopupMode(QToolButton::InstantPopup);
  nickRow->addWidget(cbNick, 1);
  nickRow->addWidget(lbContador);
  nickRow->addWidget(limit);
  nickRow->addWidget(fbNickMais);
  nickRow->addWidget(fbCorUOL);
  nickRow->addWidget(fbCorBOL);

  auto* phraseRow = new QHBoxLayout;
  cbFrase = HistoryBox(dados, kPhraseMaxLength, QStringLiteral("Frase de entrada"));
  lbContadorFrase = new QLabel(dados);
  fbFraseMais = FlatButton(dados, QStringLiteral("+"), QStringLiteral("Gerenciar frases"));
  connect(fbFraseMais, &QToolButton::clicked, this, &TfConector::EditPhrases);
  connect(fbNickMais, &QToolButton::clicked, this, &TfConector::EditNicks);
  phraseRow->addWidget(cbFrase, 1);
  phraseRow->addWidget(lbContadorFrase);
  phraseRow->addWidget(fbFraseMais);

  auto* pictureRow = new QHBoxLayout;
  imAvatar = new QLabel(dados);
  imAvatar->setFixedSize(32, 32);
  imAvatar->setToolTip(QStringLiteral("Avatar (Somente usuários do Zumbio podem ver)"));
  imAvatar->setCursor(Qt::PointingHandCursor);
  // Left-button releases on this label open the avatar menu in eventFilter.
  imAvatar->installEventFilter(this);
  fcbUOLK = new QCheckBox(QStringLiteral("UOL+"), dados);
  fcbUOLK->setToolTip(QStringLiteral("Entrar na sala usando a imagem do seu perfil no UOL Mais"));
  imUOLK = new QLabel(dados);
  imUOLK->setFixedSize(32, 32);
  imUOLK->setPixmap(EntryPicture(QStringLiteral("uolmais.png")));
  imUOLK->setToolTip(QStringLiteral("Configurar nome de usuário e senha do UOL Mais"));
  imUOLK->setCursor(Qt::PointingHandCursor);
  // Left-button releases on this label open the subscriber dialog without the full stop.
  imUOLK->installEventFilter(this);
  pictureRow->addWidget(imAvatar);
  pictureRow->addSpacing(12);
  pictureRow->addWidget(fcbUOLK);
  pictureRow->addWidget(imUOLK);
  pictureRow->addStretch(1);

  grid->addLayout(nickRow);
  grid->addLayout(phraseRow);
  grid->addLayout(pictureRow);
  pcTopo->addWidget(dados);

  auto* servidor = new QWidget(pcTopo);
  auto* rows = new QVBoxLayout(servidor);
  rows->setContentsMargins(0, 0, 0, 0);
  auto* serviceRow = new QHBoxLayout;
  serviceRow->addWidget(new QLabel(QStringLiteral("Servidor"), servidor));
  cbServidor = new QComboBox(servidor);
  // Item order is the ServerKind order: SetService, Service and ReadSettings cast between this
  // index and the enum.
  cbServidor->addItems({QStringLiteral("Chat UOL"), QStringLiteral("Chat BOL"), QStringLiteral("Chat UOL Clássico")});
  serviceRow->addWidget(cbServidor, 1);
  auto* nodeRow = new QHBoxLayout;
  nodeRow->addWidget(new QLabel(QStringLiteral("NodeID"), servidor));
  seNodeID = new QSpinBox(servidor);
  seNodeID->setRange(0, kNodeIdMax);
  seNodeID->setToolTip(QStringLiteral("Número do NodeID"));
  nodeRow->addWidget(seNodeID, 1);
  auto* buttonRow = new QHBoxLayout;
  fbEspiar = FlatButton(servidor, QStringLiteral("Espiar"), QStringLiteral("Espiar a sala atual"));
  fbEntrar = FlatButton(servidor, QStringLiteral("Entrar"), QStringLiteral("Entrar na sala atual"));
  fbEntrar->setObjectName(QStringLiteral("fbEntrar"));
  fbCancelar = FlatButton(servidor, QStringLiteral("Cancelar"), QStringLiteral("Cancelar conexão"));
  connect(fbEntrar, &QToolButton::clicked, this, [this] { EnterRoom(); });
  // Cancelar is connected only to MoveToCorner.
  connect(fbCancelar, &QToolButton::clicked, this, &TfConector::MoveToCorner);
  connect(fbEspiar, &QToolButton::clicked, this, &TfConector::SpyRoom);
  buttonRow->addWidget(fbEspiar);
  buttonRow->addWidget(fbEntrar);
  buttonRow->addWidget(fbCancelar);
  buttonRow->addStretch(1);
  rows->addLayout(serviceRow);
  rows->addLayout(nodeRow);
  rows->addLayout(buttonRow);
  pcTopo->addWidget(servidor);

  // Both counters are redrawn on every change of either box's text.
  connect(cbNick, &QComboBox::editTextChanged, this, &TfConector::RefreshCounters);
  connect(cbFrase, &QComboBox::editTextChanged, this, &TfConector::RefreshCounters);
}

void TfConector::BuildMiddle() {
  pcMeio = new QStackedWidget(this);
  // Page 0: the room list docks here (aligned to fill).
  tsSalas = new QWidget(pcMeio);
  tsSalas->setObjectName(QStringLiteral("tsSalas"));
  auto* salas = new QVBoxLayout(tsSalas);
  salas->setContentsMargins(0, 0, 0, 0);
  pcMeio->addWidget(tsSalas);

  // Page 1. The order of addWidget gives the MiddlePage values 0, 1 and 2 that CurrentMiddlePage
  // casts back.
  codePage_ = new SecurityCheckPage(*this, pcMeio);
  pcMeio->addWidget(codePage_);

  // Page 2: subscribers review nick and colour before entering.
  auto* assinante = new QWidget(pcMeio);
  auto* column = new QVBoxLayout(assinante);
  auto* heading = new QLabel(QStringLiteral("<b>Assinante - Verificação de Apelido</b>"), assinante);
  auto* text = new QLabel(QStringLiteral("Confira seu apelido / cor e clique em entrar"), assinante);
  auto* link = new QLabel(QStringLiteral("Para alterar usuário/senha, <a href=\"#\">clique aqui</a>"), assinante);
  auto* entrar = FlatButton(assinante, QStringLiteral("Entrar"), QStringLiteral("Entrar na sala atual"));
  entrar->setObjectName(QStringLiteral("fbAssEntrar"));
  auto* espiar = FlatButton(assinante, QStringLiteral("Espiar"), QStringLiteral("Espiar a sala atual"));
  auto* cancelar = FlatButton(assinante, QStringLiteral("Cancelar"), QStringLiteral("Cancelar conexão"));
  // Shared by the Cancelar button and the link, so both leave the subscriber page for the room
  // list.
  auto cancel = [this] {
    MoveToCorner();
    ShowMiddlePage(RoomListPage);
  };
  connect(entrar, &QToolButton::clicked, this, [this] {
    EnterRoom();
    ShowMiddlePage(RoomListPage);
  });
  connect(espiar, &QToolButton::clicked, this, [this] {
    SpyRoom();
    ShowMiddlePage(RoomListPage);
  });
  connect(cancelar, &QToolButton::clicked, this, cancel);
  // The dialog is modal, so the page changes only after it closes.
  connect(link, &QLabel::linkActivated, this, [this, cancel] {
    OpenSubscriberDialog(true);
    cancel();
  });
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(entrar);
  buttons->addWidget(espiar);
  buttons->addWidget(cancelar);
  buttons->addStretch(1);
  column->addWidget(heading);
  column->addWidget(text);
  column->addLayout(buttons);
  column->addWidget(link);
  column->addStretch(1);
  pcMeio->addWidget(assinante);
}

// ---- settings ----

void TfConector::ReadHistorySettings(const TXMLConfig& cfg) {
  nickHistoryOn_ = cfg.Read(Keys::Historico::Nicks);
  // Counts read from the settings go through ClampHistoryCount before PushHistory uses them.
  nickHistoryCount_ = ClampHistoryCount(cfg.Read(Keys::Historico::NicksCount));
  phraseHistoryOn_ = cfg.Read(Keys::Historico::Frases);
  phraseHistoryCount_ = ClampHistoryCount(cfg.Read(Keys::Historico::FrasesCount));
}

void TfConector::ApplyHistorySettings() {
  // The old switches are kept so that only a change from on to off empties a box; switching a
  // history on leaves the boxes as they are.
  const bool nicksWereOn = nickHistoryOn_, phrasesWereOn = phraseHistoryOn_;
  {
    // The config object lives only for the read.
    const TXMLConfig cfg;
    ReadHistorySettings(cfg);
  }
  if (nicksWereOn && !nickHistoryOn_) {
    // Clearing also empties the edit text. SetNick puts the anonymous nick back, and ApplyAvatar
    // adds the current avatar's code to it again.
    cbNick->clear();
    SetNick(kAnonymousNick);
    ApplyAvatar(avatarIndex_);  // the avatar chosen stays on the nick
  }
  if (phrasesWereOn && !phraseHistoryOn_) {
    cbFrase->clear();
    cbFrase->setEditText(QString());
    RefreshCounters();
  }
}

void TfConector::ReadSettings() {
  TXMLConfig cfg;
  ReadHistorySettings(cfg);
  // With the nick history off, the connector opens as the anonymous nick whatever was stored.
  const QString nick = nickHistoryOn_ ? cfg.Read(Keys::Conector::Nick) : kAnonymousNick;
  if (nickHistoryOn_) SetItemsKeepingText(cbNick, SplitHistory(cfg.Read(Keys::Conector::Nicks)));
  cbNick->setEditText(nick);
  fcbAutoRetry->setChecked(cfg.Read(Keys::Conector::AutoRetry));
  // ServerKindFromInt maps the stored number to a kind before it becomes the box's index.
  cbServidor->setCurrentIndex(static_cast<int>(ServerKindFromInt(cfg.Read(Keys::Conector::Servidor))));
  ChooseColour(ServerKind::Uol, ClampColourIndex(UolColours(), cfg.Read(Keys::Conector::CorUOL)));
  ChooseColour(ServerKind::Bol, ClampColourIndex(BolColours(), cfg.Read(Keys::Conector::CorBOL)));
  // Each ChooseColour call above set the nick's text colour to its swatch; the stored current
  // colour overrides both. A name that does not parse gives black (0).
  const auto colour = ParseColourName(cfg.Read(Keys::Conector::CorAtual));
  QPalette palette = cbNick->lineEdit()->palette();
  palette.setColor(QPalette::Text, QColor::fromRgb(colour.value_or(0)));
  cbNick->lineEdit()->setPalette(palette);
  const QString phrase = phraseHistoryOn_ ? cfg.Read(Keys::Conector::MsgEntrada) : QString();
  SetItemsKeepingText(cbFrase, SplitHistory(cfg.Read(Keys::Conector::MsgsEntrada)));
  cbFrase->setEditText(phrase);
  bool numeric = false;
  // For example, " 123 " gives 123. "abc", -5 or 2000000 fall back to the key's default.
  const int nodeId = cfg.Read(Keys::Conector::NodeID).trimmed().toInt(&numeric);
  seNodeID->setValue(numeric && nodeId >= 0 && nodeId <= kNodeIdMax ? nodeId : Keys::Conector::NodeID.def.toInt());
  LoadSubscriberLogin();
  // Never below 200: a stored 150 becomes 200.
  savedHeight_ = std::max(cfg.Read(Keys::Conector::Altura), 200);
  windowHeight_ = savedHeight_;
}

void TfConector::LoadSubscriberLogin() {
  TXMLConfig cfg;
  const QString user = cfg.Read(Keys::Login::Usuario);
  // The password starts empty, so HasCredentials stays false until LoadPassword's callback
  // supplies one.
  login_->SetCredentials(user, {});
  const QPointer<SubscriberLogin> login(login_.get());
  LoadPassword(StoredPassword::Subscriber, cfg, [login](const QString& password) {
    // If the callback runs after the login object is gone, the QPointer is null and nothing
    // happens. The user set above is kept.
    if (login) login->SetCredentials(login->User(), password);
  });
}

void TfConector::WriteSettings() {
  TXMLConfig cfg;
  const QString nick = cbNick->currentText();
  // A nick of two characters or fewer, such as an empty box, leaves the stored nick unchanged.
  if (nick.size() > 2) cfg.Write(Keys::Conector::Nick, nick);
  // The mask keeps the red, green and blue bytes and drops the alpha before the colour is named.
  cfg.Write(Keys::Conector::CorAtual, ColourName(NickColour().rgb() & 0xFFFFFF));
  cfg.Write(Keys::Conector::CorUOL, uolColour_);
  cfg.Write(Keys::Conector::CorBOL, bolColour_);
  cfg.Write(Keys::Conector::MsgEntrada, cbFrase->currentText());
  cfg.Write(Keys::Conector::AutoRetry, fcbAutoRetry->isChecked());
  cfg.Write(Keys::Conector::NodeID, QString::number(seNodeID->value()));
  cfg.Write(Keys::Conector::Servidor, cbServidor->currentIndex());
  cfg.Write(Keys::Conector::Nicks, JoinHistory(ItemsOf(cbNick)));
  cfg.Write(Keys::Conector::MsgsEntrada, JoinHistory(ItemsOf(cbFrase)));
  // The height of the room-list page: the code and subscriber pages only
  // borrow theirs.
  const int height = CurrentMiddlePage() == RoomListPage ? windowHeight_ : savedHeight_;
  // windowHeight_ follows every resize through eventFilter, so it holds the sub-window's last
  // height while the room list was shown.
  cfg.Write(Keys::Conector::Altura, height);
}

// ---- nick, avatar, colours, counters ----

void TfConector::SetNick(const QString& nick) {
  cbNick->setEditText(nick);
  // Keeps the character counter in step with the nick set from code.
  RefreshCounters();
}

void TfConector::ApplyAvatar(int avatar) {
  // Any negative index shows kNoAvatarPicture. An index at or above kNoAvatarPicture still shows
  // its own picture but is stored as -1.
  const int picture = avatar < 0 ? kNoAvatarPicture : avatar;
  imAvatar->setPixmap(AvatarPicture(picture));
  avatarIndex_ = avatar < 0 || avatar >= kNoAvatarPicture ? -1 : avatar;
  // The nick is rewritten so that it carries the code of the stored index, or none for -1.
  SetNick(NickWithAvatar(cbNick->currentText(), avatarIndex_));
}

QColor TfConector::NickColour() const { return cbNick->lineEdit()->palette().color(QPalette::Text); }

void TfConector::ChooseColour(ServerKind table, int index) {
  const auto colours = ColourTable(table);
  // Out-of-range indices are clamped before indexing the table and before being stored for
  // WriteSettings and Inputs.
  index = ClampColourIndex(colours, index);
  const QColor display = QColor::fromRgb(colours[static_cast<size_t>(index)].display);
  QToolButton* button = table == ServerKind::Bol ? fbCorBOL : fbCorUOL;
  (table == ServerKind::Bol ? bolColour_ : uolColour_) = index;
  button->setIcon(ColourSwatch(display, table == ServerKind::Bol ? QStringLiteral("B") : QStringLiteral("U")));
  // Choosing a colour also colours the nick text, which is what WriteSettings saves as the current
  // colour.
  QPalette palette = cbNick->lineEdit()->palette();
  palette.setColor(QPalette::Text, display);
  cbNick->lineEdit()->setPalette(palette);
}

void TfConector::RefreshCounters() {
  const int length = static_cast<int>(cbNick->currentText().size());
  lbContador->setText(QString::number(length));
  QPalette palette = lbContador->palette();
  // The counter turns red from kNickWarnLength characters on and goes back to the application's
  // text colour below it.
  palette.setColor(QPalette::WindowText, length >= kNickWarnLength ? QColor(Qt::red)
                                                                   : QApplication::palette().color(QPalette::WindowText));
  lbContador->setPalette(palette);
  lbContadorFrase->setText(QStringLiteral("%1/200").arg(cbFrase->currentText().size()));
}

// ---- service and pages ----

void TfConector::SetService(ServerKind kind) { cbServidor->setCurrentIndex(static_cast<int>(kind)); }

ServerKind TfConector::Service() const { return ServerKindFromInt(cbServidor->currentIndex()); }

TfConector::MiddlePage TfConector::CurrentMiddlePage() const {
  // Relies on the page order set in BuildMiddle.
  return static_cast<MiddlePage>(pcMeio->currentIndex());
}

void TfConector::ShowMiddlePage(MiddlePage page) {
  pcMeio->setCurrentIndex(page);
  // The height is applied later by AdjustHeight.
  heightTimer_.start();
}

QWidget* TfConector::SubWindow() const {
  // Inside an MDI area the QMdiSubWindow parent is what gets resized, moved and raised. Otherwise
  // the connector itself is used.
  auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
  return sub ? static_cast<QWidget*>(sub) : const_cast<TfConector*>(this);
}

void TfConector::AdjustHeight() {
  QWidget* window = SubWindow();
  int height = savedHeight_;
  // Off the room list the height is kCodePageHeight plus the log panel's height while it is shown;
  // for example, 440 + 120 = 560. On the room list it is savedHeight_.
  if (CurrentMiddlePage() != RoomListPage) height = kCodePageHeight + (pLog->isHidden() ? 0 : pLog->height());
  window->resize(window->width(), height);
  auto* sub = qobject_cast<QMdiSubWindow*>(window);
  if (sub && sub->mdiArea()) {
    // Back on the room list after an entry, a room that opened maximised keeps
    // the front: activating the connector would restore it to its small size.
    const QMdiSubWindow* active = sub->mdiArea()->activeSubWindow();
    if (CurrentMiddlePage() == RoomListPage && active && active != sub && active->isMaximized()) return;
    // Only reached when no other maximised sub-window is active, or when the page is not the room
    // list.
    sub->show();
    sub->mdiArea()->setActiveSubWindow(sub);
  }
  window->raise();
}

void TfConector::HideLogPanel() { pLog->hide(); }

void TfConector::MoveToCorner() { SubWindow()->move(0, 0); }

// ---- entering ----

void TfConector::EnterRoom() { entry_->Start(); }

void TfConector::EnterRoom(ServerKind kind, const QString& nodeId) {
  SetService(kind);
  // Text that does not parse gives 0. The spin box clamps values above kNodeIdMax to its range.
  seNodeID->setValue(nodeId.trimmed().toInt());
  EnterRoom();
}

void TfConector::FetchEntryPage(ServerKind kind, const QString& nodeId) {
  SetService(kind);
  seNodeID->setValue(nodeId.toInt());
  entry_->FetchEntryPage();
}

void TfConector::EnterRoomAs(ServerKind kind, const QString& nodeId, const QString& nick) {
  // Set before entering, so Inputs reads this nick.
  SetNick(nick);
  EnterRoom(kind, nodeId);
}

void TfConector::SpyRoom() {
  const QString nodeId = QString::number(seNodeID->value());
  // The spy window gets the NodeID shown in the spin box and a caption built from it.
  TfEspiar::Open(frame_, ClassicAsUol(Service()), nodeId, TfEspiar::NodeCaption(nodeId));
}

void TfConector::ShowSubscriberPage() { ShowMiddlePage(SubscriberPage); }

void TfConector::OpenSubscriberDialog(bool withStop) {
  // exec blocks until the dialog closes.
  TfUolk dialog(*this, withStop, window());
  dialog.exec();
}

ConnectorInputs TfConector::Inputs() const {
  // A snapshot of the boxes that RoomEntry reads when an entry starts.
  ConnectorInputs in;
  in.kind = Service();
  in.nodeIdBox = QString::number(seNodeID->value());
  in.nickBox = cbNick->currentText();
  in.phrase = cbFrase->currentText();
  in.uolColour = uolColour_;
  in.bolColour = bolColour_;
  in.uolPlus = fcbUOLK->isChecked();
  in.autoRetry = fcbAutoRetry->isChecked();
  return in;
}

int TfConector::OpenRooms() const { return frame_.CountChildren(ChildKind::Room); }

void TfConector::UpdateHistories() {
  QStringList nicks = ItemsOf(cbNick);
  // The nick is stored without its avatar code and must reach kMinHistoryNick. The box's list is
  // replaced only when PushHistory reports a change; the typed text stays.
  if (nickHistoryOn_ && PushHistory(nicks, StripAvatarCode(cbNick->currentText()), nickHistoryCount_, kMinHistoryNick))
    SetItemsKeepingText(cbNick, nicks);
  QStringList phrases = ItemsOf(cbFrase);
  if (phraseHistoryOn_ && PushHistory(phrases, cbFrase->currentText(), phraseHistoryCount_, 1))
    SetItemsKeepingText(cbFrase, phrases);
}

void TfConector::ShowCodePage(const QString& imageUrl) {
  // The room-list height is saved only when leaving the room list, so a second code page keeps the
  // height saved first.
  if (CurrentMiddlePage() == RoomListPage) savedHeight_ = SubWindow()->height();
  ShowMiddlePage(CodePage);
  // The code box keeps the focus only on a page that shows, in a sub-window
  // already active: activating one later (a maximised room in front) gives
  // the focus back to the control that last had it there.
  auto* sub = qobject_cast<QMdiSubWindow*>(SubWindow());
  if (sub && sub->mdiArea()) sub->mdiArea()->setActiveSubWindow(sub);
  // The entry's kind is passed along with the image address.
  codePage_->Open(imageUrl, entry_->Kind());
}

void TfConector::OpenRoom(const RoomOpening& opening) { OpenRoomWindow(frame_, opening); }

// An earlier attempt's code page (a retry started from it) has nothing to wait for.
void TfConector::EntryEnded() {
  // Only the code page is left. The room list and the subscriber page stay as they are.
  if (CurrentMiddlePage() == CodePage) ShowMiddlePage(RoomListPage);
}

// ---- keys and picture clicks ----

void TfConector::PressEnter() {
  // Enter does what the current page's main button does.
  switch (CurrentMiddlePage()) {
    case RoomListPage: EnterRoom(); break;
    case CodePage: codePage_->Send(); break;
    case SubscriberPage:
      EnterRoom();
      ShowMiddlePage(RoomListPage);
      break;
  }
}

bool TfConector::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize && watched == SubWindow()) {
    // A minimised window is only its title: the height kept is the open one's.
    if (!SubWindow()->isMinimized()) windowHeight_ = static_cast<QResizeEvent*>(event)->size().height();
    // Returns false so the sub-window still handles its own resize.
    return false;
  }
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // Only Enter on a widget inside the connector and in its own top-level window is taken, so
    // Enter in other windows passes on. Returning true keeps the widget from also acting on it.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && widget && isAncestorOf(widget) &&
        widget->window() == window()) {
      PressEnter();
      return true;
    }
    return false;
  }
  // Only a release of the left button on one of the two labels is consumed; every other event goes
  // on to QWidget.
  if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    if (watched == imAvatar) {
      pmAvatar->popup(QCursor::pos());
      return true;
    }
    if (watched == imUOLK) {
      OpenSubscriberDialog(false);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace zumbio
