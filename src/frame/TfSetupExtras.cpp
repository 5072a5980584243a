// The preferences dialog's page "Extras": the switches of what the program
// adds for today's chat users (each read by a room when it opens; all on by
// default but the desktop notifications, which replace the program's own
// popup only when asked for).
#include "frame/SetupWidgets.h"
#include "frame/TfSetup.h"

namespace zumbio {

using namespace setup;

QWidget* TfSetup::ExtrasPage() {
  auto* page = new QWidget(this);
  QVBoxLayout* layout = PageLayout(page);
  cbCompletarNicks = Check(page, "cbCompletarNicks", QStringLiteral("Completar nicks com Tab na caixa de mensagem"));
  layout->addWidget(cbCompletarNicks);
  cbEntrarDeNovo = Check(page, "cbEntrarDeNovo", QStringLiteral("Mostrar \"Entrar de novo\" quando a sala desconectar"));
  layout->addWidget(cbEntrarDeNovo);
  cbMarcarNaoLidas = Check(page, "cbMarcarNaoLidas",
                           QStringLiteral("Contar as mensagens não lidas das salas que não estão na frente"));
  layout->addWidget(cbMarcarNaoLidas);
  cbNotificacoesDoSistema = Check(page, "cbNotificacoesDoSistema",
                                  QStringLiteral("Mostrar os avisos popup como notificações da área de trabalho"));
  layout->addWidget(cbNotificacoesDoSistema);
  layout->addStretch(1);
  return page;
}

}  // namespace zumbio
