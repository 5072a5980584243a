// The preferences dialog's pages "Programa", "Histórico", "Sala",
// "Mensagens" and "Conexão": check boxes, numbers and texts of the program,
// the histories and the rooms.
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>

#include "base/HostRoles.h"
#include "frame/SetupWidgets.h"
#include "frame/TfSetup.h"
#include "platform/DesktopOpener.h"
#include "room/AwayTexts.h"

namespace zumbio {

using namespace setup;

// Stacks seven program switches. Then it adds the boss key switch beside its shortcut choice, then
// the switch for entering away mode with the boss key.
QWidget* TfSetup::ProgramPage() {
  auto* page = new QWidget(this);
  QVBoxLayout* layout = PageLayout(page);
  cbSystray = Check(page, "cbSystray", QStringLiteral("Systray"));
  cbMinimizar = Check(page, "cbMinimizar", QStringLiteral("Minimizar no systray"));
  cbStatusBar = Check(page, "cbStatusBar", QStringLiteral("Barra de status"));
  cbMenu = Check(page, "cbMenu", QStringLiteral("Barra de atalhos"));
  fcbMax = Check(page, "fcbMax", QStringLiteral("Iniciar maximizado"));
  cbAvisarFechar = Check(page, "cbAvisarFechar",
                         QStringLiteral("Avisar antes de fechar o programa (se houver alguma sala aberta)"));
  fcbLogNoConector = Check(page, "fcbLogNoConector", QStringLiteral("Exibir janela Log no Conector (Requer reinicialização)"));
  // The list order is the order the switches appear from top to bottom.
  for (QWidget* box : {cbSystray, cbMinimizar, cbStatusBar, cbMenu, fcbMax, cbAvisarFechar, fcbLogNoConector})
    layout->addWidget(box);

  fcbBoss = Check(page, "fcbBoss", QStringLiteral("Boss Key (Esconder o aplicativo com: )"));
  cbbBoss = new QComboBox(page);
  cbbBoss->setObjectName(QStringLiteral("cbbBoss"));
  // Three shortcut choices in a fixed order; the combo box reports a choice by its index.
  cbbBoss->addItems({QStringLiteral("CTRL + ALT + ESPAÇO"), QStringLiteral("CTRL + ALT + F11"),
                     QStringLiteral("CTRL + ALT + /")});
  fcbBossAway = Check(page, "fcbBossAway", QStringLiteral("Entrar em Modo Away ao ativar Boss Key"));
  layout->addSpacing(8);
  layout->addLayout(Row({fcbBoss, cbbBoss}));
  layout->addWidget(fcbBossAway);
  return page;
}

// Lays out four kinds of history, each with a switch in column 0 and its count in column 1.
QWidget* TfSetup::HistoryPage() {
  auto* page = new QWidget(this);
  QVBoxLayout* layout = PageLayout(page);
  auto* grid = new QGridLayout;
  // The tuples hold references, so the structured bindings below write the new widgets into the
  // members.
  const std::tuple<QCheckBox*&, const char*, QString, QSpinBox*&, const char*> rows[] = {
      {cbHistNick, "cbHistNick", QStringLiteral("Nicks"), seHistNicks, "seHistNicks"},
      {cbHistFrases, "cbHistFrases", QStringLiteral("Frases de entrada"), seHistFrases, "seHistFrases"},
      {cbHistMsgs, "cbHistMsgs", QStringLiteral("Mensagens enviadas"), seHistMsgs, "seHistMsgs"},
      {cbHistSalas, "cbHistSalas", QStringLiteral("Últimas salas acessadas"), seHistSalas, "seHistSalas"},
  };
  int row = 0;
  for (const auto& [box, boxName, caption, count, countName] : rows) {
    box = Check(page, boxName, caption);
    count = Spin(page, countName);
    grid->addWidget(box, row, 0);
    grid->addWidget(count, row++, 1);
  }
  // An empty third column takes the spare width, keeping the switches and counts packed to the
  // left.
  grid->setColumnStretch(2, 1);
  layout->addLayout(grid);
  return page;
}

// Room switches come first, then a note for the starred switch, then a group about the song being
// played that ends with a download link.
QWidget* TfSetup::RoomPage() {
  auto* page = new QWidget(this);
  QVBoxLayout* layout = PageLayout(page);
  cbLLN = Check(page, "cbLLN", QStringLiteral("Lista lateral de nicks"));
  cbMaximizar = Check(page, "cbMaximizar", QStringLiteral("Auto maximizar a janela"));
  fcbPrivada = Check(page, "fcbPrivada", QStringLiteral("Abrir sala privativa em nova janela"));
  fcbLog = Check(page, "fcbLog", QStringLiteral("Salvar conversa ao sair da sala"));
  cbPropaganda = Check(page, "cbPropaganda", QStringLiteral("Enviar mensagem \"Conectado\"/\"Desconectado\""));
  fcbSalvarFila = Check(page, "fcbSalvarFila", QStringLiteral("Salvar Fila de Midis ao sair da sala"));
  cbSeletivo = Check(page, "cbSeletivo", QStringLiteral("Reservado seletivo *"));
  for (QWidget* box : {cbLLN, cbMaximizar, fcbPrivada, fcbLog, cbPropaganda, fcbSalvarFila, cbSeletivo})
    layout->addWidget(box);
  layout->addWidget(
      new QLabel(QStringLiteral("* Com essa opção ativada, o reservado será individual na aba de nicks"), page));

  // The song being heard, shown in the rooms.
  auto* playing = new QGroupBox(QStringLiteral("Música que estou ouvindo"), page);
  auto* playingLayout = new QVBoxLayout(playing);
  fcbOuvindo = Check(playing, "fcbOuvindo", QStringLiteral("Winamp"));
  fcbZmbPlayer = Check(playing, "fcbZmbPlayer", QStringLiteral("Zumbio Player"));
  fcbMSN = Check(playing, "fcbMSN", QStringLiteral("Alterar mensagem no MSN (Nome da música)"));
  fcbMSNSala = Check(playing, "fcbMSNSala", QStringLiteral("Informar no MSN em qual sala eu estou."));
  fcbWMP = Check(playing, "fcbWMP", QStringLiteral("Windows Media Player *"));
  for (QWidget* box : {fcbOuvindo, fcbZmbPlayer, fcbMSN, fcbMSNSala, fcbWMP}) playingLayout->addWidget(box);
  auto* plugin = new QLabel(QStringLiteral("* Requer o plug-in do Zumbio:"), playing);
  // Clicking opens the page MakerPage builds from the maker site role and "download".
  lbDownload = new ClickLabel(QStringLiteral("download"), playing,
                              [] { OpenUrl(MakerPage(HostRole::MakerSite, QStringLiteral("download"))); });
  lbDownload->setObjectName(QStringLiteral("lbDownload"));
  playingLayout->addLayout(Row({plugin, lbDownload}));
  layout->addSpacing(8);
  layout->addWidget(playing);
  return page;
}

// Builds three blocks. The first covers ignoring, with a reply text for each kind. The second is
// the text put before and after each sent message. The third is away mode.
QWidget* TfSetup::MessagesPage() {
  auto* page = new QWidget(this);
  QVBoxLayout* layout = PageLayout(page);
  // One length shared by all three reply texts of the ignoring group.
  constexpr int kReplyLength = 200;

  auto* ignoring = new QGroupBox(QStringLiteral("Ignorar"), page);
  auto* ignoringLayout = new QVBoxLayout(ignoring);
  fcbMsgAoClicarIgnorar = Check(ignoring, "fcbMsgAoClicarIgnorar", QStringLiteral("Enviar mensagem ao ignorar alguém"));
  feMsgAoClicarIgnorar = Edit(ignoring, "feMsgAoClicarIgnorar", kReplyLength);
  fcbFlood = Check(ignoring, "fcbFlood", QStringLiteral("Ignorar flood (mensagens repetidas)"));
  seFlood = Spin(ignoring, "seFlood");
  seFloodInterval = Spin(ignoring, "seFloodInterval");
  fcbMsgAoIgnorar = Check(ignoring, "fcbMsgAoIgnorar", QStringLiteral("Enviar mensagem ao ignorar flood"));
  feMsgAoIgnorar = Edit(ignoring, "feMsgAoIgnorar", kReplyLength);
  fcbSpam = Check(ignoring, "fcbSpam", QStringLiteral("Ignorar spam"));
  fcbAutoSpam = Check(ignoring, "fcbAutoSpam", QStringLiteral("Atualizar a lista anti-spam via web"));
  fcbMsgSpam = Check(ignoring, "fcbMsgSpam", QStringLiteral("Enviar mensagem ao ignorar spam"));
  feIgnoreMsg = Edit(ignoring, "feIgnoreMsg", kReplyLength);
  ignoringLayout->addWidget(fcbMsgAoClicarIgnorar);
  ignoringLayout->addWidget(feMsgAoClicarIgnorar);
  ignoringLayout->addWidget(fcbFlood);
  // Reads as one sentence: more than seFlood messages within seFloodInterval seconds.
  ignoringLayout->addLayout(Row({new QLabel(QStringLiteral("Ignorar se alguém enviar  mais de"), ignoring), seFlood,
                                 new QLabel(QStringLiteral("mensagens no intervalo de"), ignoring), seFloodInterval,
                                 new QLabel(QStringLiteral("segundos"), ignoring)}));
  ignoringLayout->addWidget(fcbMsgAoIgnorar);
  ignoringLayout->addWidget(feMsgAoIgnorar);
  ignoringLayout->addWidget(fcbSpam);
  ignoringLayout->addWidget(fcbAutoSpam);
  ignoringLayout->addWidget(fcbMsgSpam);
  ignoringLayout->addWidget(feIgnoreMsg);
  layout->addWidget(ignoring);

  // One length shared by the opening and closing texts of messages.
  constexpr int kBannerLength = 12;
  fcbInitialChars = Check(page, "fcbInitialChars", QStringLiteral("Caracteres iniciais nas mensagens"));
  feInitialChars = Edit(page, "feInitialChars", kBannerLength);
  cbFinalchars = Check(page, "cbFinalchars", QStringLiteral("Caracteres finais nas mensagens"));
  eFinalChar = Edit(page, "eFinalChar", kBannerLength);
  // Two rows of switch and text; the empty third column takes the spare width.
  auto* banner = new QGridLayout;
  banner->addWidget(fcbInitialChars, 0, 0);
  banner->addWidget(feInitialChars, 0, 1);
  banner->addWidget(cbFinalchars, 1, 0);
  banner->addWidget(eFinalChar, 1, 1);
  banner->setColumnStretch(2, 1);
  layout->addLayout(banner);

  auto* away = new QGroupBox(QStringLiteral("Away"), page);
  auto* awayLayout = new QVBoxLayout(away);
  cbAvisarAway = Check(away, "cbAvisarAway", QStringLiteral("Avisar para a sala que entrou no modo away"));
  cbAway = new QComboBox(away);
  cbAway->setObjectName(QStringLiteral("cbAway"));
  // The away answers are listed in the order AwayAnswers gives them.
  cbAway->addItems(AwayAnswers());
  fcbIdle = Check(away, "fcbIdle", QStringLiteral("Entrar em modo away automaticamente após"));
  fseIdle = Spin(away, "fseIdle");
  awayLayout->addWidget(cbAvisarAway);
  awayLayout->addWidget(cbAway);
  awayLayout->addLayout(Row({fcbIdle, fseIdle, new QLabel(QStringLiteral("minutos **"), away)}));
  awayLayout->addWidget(new QLabel(QStringLiteral("** Mínimo 3, máximo 60. Padrão: 5 minutos"), away));
  layout->addWidget(away);
  return page;
}

// Builds a priority choice for the threads that send messages, with a link that restores the first
// choice.
QWidget* TfSetup::ConnectionPage() {
  auto* page = new QWidget(this);
  QVBoxLayout* layout = PageLayout(page);
  fcbThread = new QComboBox(page);
  fcbThread->setObjectName(QStringLiteral("fcbThread"));
  // Index 0 is the recommended priority, the one the "aqui" link restores.
  fcbThread->addItems({QStringLiteral("Alta (Recomendável)"), QStringLiteral("Acima do Normal"), QStringLiteral("Média")});
  layout->addWidget(new QLabel(QStringLiteral("Prioridade das threads para envio das mensagens:"), page));
  layout->addLayout(Row({fcbThread}));
  // The recommended priority back with one click.
  lbAqui = new ClickLabel(QStringLiteral("aqui"), page, [this] { fcbThread->setCurrentIndex(0); });
  lbAqui->setObjectName(QStringLiteral("lbAqui"));
  layout->addLayout(Row({new QLabel(QStringLiteral("Para voltar ao padrão, clique"), page), lbAqui}));
  return page;
}

}  // namespace zumbio
