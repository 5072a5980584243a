#pragma once
// Every settings key with its section and read default, in one place, so that
// every reader of a key uses the same default. Where two readers are meant to
// read one key with two defaults, both keys are named here.
//
// An integer key with a range names it: the preferences dialog offers only
// that range, and the readers that clamp hold the value to it.
#include <QString>
#include <algorithm>
#include <limits>

#include "base/Folders.h"

namespace zumbio {

struct TextKey { QString section; QString key; QString def; };
struct IntKey {
  QString section;
  QString key;
  int def;
  int min = std::numeric_limits<int>::min();
  int max = std::numeric_limits<int>::max();
  // The valid value nearest to a stored one.
  int Nearest(int value) const { return std::clamp(value, min, max); }
};
struct BoolKey { QString section; QString key; bool def; };

namespace Keys {
#define ZK_TEXT(name, section, key, def) inline const TextKey name{QStringLiteral(section), QStringLiteral(key), QStringLiteral(def)};
#define ZK_INT(name, section, key, def) inline const IntKey name{QStringLiteral(section), QStringLiteral(key), def};
#define ZK_RANGE(name, section, key, def, min, max) \
  inline const IntKey name{QStringLiteral(section), QStringLiteral(key), def, min, max};
#define ZK_BOOL(name, section, key, def) inline const BoolKey name{QStringLiteral(section), QStringLiteral(key), def};

namespace Geral {
ZK_BOOL(Systray, "Geral", "Systray", false)
ZK_BOOL(Minimizar, "Geral", "Minimizar", false)
ZK_BOOL(Status, "Geral", "Status", true)
ZK_BOOL(StatusBar, "Geral", "StatusBar", true)
ZK_BOOL(Menu, "Geral", "Menu", false)
ZK_BOOL(Maximizar, "Geral", "Maximizar", false)
ZK_BOOL(AvisarFechar, "Geral", "Avisar_Fechar", false)
ZK_BOOL(LogConector, "Geral", "Log_Conector", false)
ZK_BOOL(UsarBossKey, "Geral", "usar_bosskey", false)
ZK_RANGE(BossKey, "Geral", "boss_key", 0, 0, 2)
ZK_BOOL(BossAway, "Geral", "boss_away", false)
ZK_INT(Topo, "Geral", "Topo", 20)
ZK_INT(Esquerda, "Geral", "Esquerda", 20)
ZK_INT(Largura, "Geral", "Largura", 900)
ZK_INT(Altura, "Geral", "Altura", 650)
ZK_BOOL(TarefasAcima, "Geral", "Tarefas_Acima", false)
ZK_BOOL(StatusNick, "Geral", "status_nick", true)
ZK_BOOL(StatusSala, "Geral", "status_sala", true)
}  // namespace Geral

namespace Sala {
ZK_BOOL(LLN, "Sala", "LLN", true)
ZK_BOOL(Maximizar, "Sala", "Maximizar", true)
ZK_BOOL(PrivativaJanela, "Sala", "Privativa_Janela", false)
ZK_BOOL(SalvarLog, "Sala", "SalvarLog", false)
ZK_BOOL(FazerPropaganda, "Sala", "FazerPropaganda", true)
ZK_BOOL(SalvarFila, "Sala", "SalvarFila", false)
ZK_BOOL(MusicaWinamp, "Sala", "Musica_Winamp", false)
ZK_BOOL(MusicaZmbPlayer, "Sala", "Musica_ZmbPlayer", false)
ZK_BOOL(MusicaMSN, "Sala", "Musica_MSN", false)
ZK_BOOL(SalaMSN, "Sala", "Sala_MSN", false)
ZK_BOOL(WMP, "Sala", "WMP", false)
ZK_BOOL(MsgAoClicarIgnorar, "Sala", "MsgAoClicarIgnorar", false)
ZK_TEXT(MsgAoClicarIgnorarText, "Sala", "MsgAoClicarIgnorar_Text", "Você passa a ser ignorado.")
ZK_BOOL(IgnorarFlood, "Sala", "IgnorarFlood", true)
ZK_RANGE(IgnoreMsgs, "Sala", "IgnoreMsgs", 5, 3, 15)  // the room reads 0..15, else 5
ZK_RANGE(IgnoreInterval, "Sala", "IgnoreInterval", 5, 3, 15)
ZK_BOOL(MsgAoIgnorado, "Sala", "MsgAoIgnorado", false)
// The preferences dialog and the room window read this key with two defaults.
ZK_TEXT(MsgAoIgnoradoTextDialog, "Sala", "MsgAoIgnorado_Text", "Você passa a ser ignorado.")
ZK_TEXT(MsgAoIgnoradoTextRoom, "Sala", "MsgAoIgnorado_Text", "Você passa a ser ignorado por Flood.")
ZK_BOOL(IgnorarSpam, "Sala", "IgnorarSpam", true)
ZK_BOOL(AutoUpdateSpam, "Sala", "AutoUpdateSpam", true)
ZK_BOOL(MsgAoIgnorarSpam, "Sala", "MsgAoIgnorarSpam", false)
ZK_TEXT(MsgAoIgnorarText, "Sala", "MsgAoIgnorar_Text", "Você passa a ser ignorado.")
ZK_TEXT(AntiSpamVersao, "Sala", "AntiSpam_Versao", "1")
ZK_INT(UpdateVersao, "Sala", "Update_Versao", 0)
// Fila_Separador's default depends on the system name; its reader supplies it.
ZK_TEXT(FilaSeparador, "Sala", "Fila_Separador", "")
ZK_TEXT(FilaSeparadores, "Sala", "Fila_Separadores", "")
// Key of the scrambled "ZmbCrypt(" room messages: decimal digits.
ZK_TEXT(ChaveCrypt, "Sala", "Chave_Crypt", "7351")
}  // namespace Sala

namespace Banner {
ZK_BOOL(RsvSeletivo, "Banner", "RsvSeletivo", false)
ZK_BOOL(Initial, "Banner", "Initial", false)
ZK_TEXT(InitialText, "Banner", "Initial_Text", "")
ZK_BOOL(Final, "Banner", "Final", false)
ZK_TEXT(FinalText, "Banner", "Final_Text", "")
ZK_BOOL(AvisarAway, "Banner", "AvisarAway", true)
ZK_RANGE(MsgAway, "Banner", "MsgAway", 0, 0, 17)
ZK_BOOL(Idle, "Banner", "Idle", false)
ZK_RANGE(IdleInterval, "Banner", "Idle_Interval", 5, 3, 60)  // minutes
}  // namespace Banner

namespace HTML {
ZK_BOOL(RolagemAutomatica, "HTML", "RolagemAutomatica", true)
ZK_BOOL(Midi, "HTML", "Midi", false)
ZK_BOOL(Imagem, "HTML", "Imagem", false)
ZK_BOOL(VerUOLK, "HTML", "Ver_UOLK", true)
ZK_BOOL(PerfilUOLAntigo, "HTML", "Perfil_UOL_Antigo", true)
ZK_BOOL(VerAvatares, "HTML", "Ver_Avatares", true)  // written by the preferences dialog
ZK_BOOL(VerAvatar, "HTML", "Ver_Avatar", true)      // read by the room window
ZK_BOOL(VerEmoticons, "HTML", "Ver_Emoticons", true)
ZK_BOOL(VerMsgsColor, "HTML", "Ver_MsgsColor", true)
ZK_BOOL(VerMsgsFormat, "HTML", "Ver_MsgsFormat", true)
ZK_BOOL(LimparBody, "HTML", "Limpar_Body", true)
// Entries a room's body keeps; older ones leave the page (not the conversation log).
ZK_RANGE(LimiteBody, "HTML", "Limite_Body", 2000, 100, 100000)
ZK_BOOL(ActionUOL, "HTML", "Action_UOL", true)
ZK_BOOL(CorFundo, "HTML", "CorFundo", true)
ZK_TEXT(CorFundoText, "HTML", "CorFundo_Text", "#FFFFFF")
ZK_TEXT(CorFundoMsg, "HTML", "CorFundoMsg", "#E0E0E0")
ZK_TEXT(CorFundoRec, "HTML", "CorFundoRec", "#D9D6C5")
ZK_BOOL(Fundo, "HTML", "Fundo", false)
ZK_TEXT(FundoText, "HTML", "Fundo_Text", "")
ZK_BOOL(ImagemTransp, "HTML", "Imagem_Transp", false)
ZK_TEXT(ImagemTranspText, "HTML", "Imagem_Transp_Text", "")
ZK_TEXT(FontName, "HTML", "Font_Name", "Verdana")
ZK_RANGE(FontSize, "HTML", "Font_Size", 12, 8, 48)
ZK_TEXT(FontColor, "HTML", "Font_Color", "#000000")
}  // namespace HTML

namespace Som {
ZK_BOOL(Recebe, "Som", "Recebe", false)
// The received-message sound; its default lies in the program folder, known at run time.
inline TextKey RecebeText() {
  return {QStringLiteral("Som"), QStringLiteral("Recebe_Text"), Folders::Program() + QStringLiteral("som/bipbip.wav")};
}
ZK_BOOL(Entra, "Som", "Entra", false)
ZK_TEXT(EntraText, "Som", "Entra_Text", "")
ZK_BOOL(Sai, "Som", "Sai", false)
ZK_TEXT(SaiText, "Som", "Sai_Text", "")
ZK_BOOL(AmigoEntra, "Som", "Amigo_Entra", false)
ZK_TEXT(AmigoEntraText, "Som", "Amigo_Entra_Text", "")
ZK_BOOL(AmigoSai, "Som", "Amigo_Sai", false)
ZK_TEXT(AmigoSaiText, "Som", "Amigo_Sai_Text", "")
}  // namespace Som

namespace Popup {
ZK_BOOL(PopRecebe, "Popup", "Pop_Recebe", true)
ZK_BOOL(PopEntra, "Popup", "Pop_Entra", false)
ZK_BOOL(PopSai, "Popup", "Pop_Sai", false)
ZK_BOOL(PopAmigoEntra, "Popup", "Pop_Amigo_Entra", false)
ZK_BOOL(PopAmigoSai, "Popup", "Pop_Amigo_Sai", false)
ZK_RANGE(PopDelay, "Popup", "Pop_Delay", 7, 3, 5000)  // seconds
}  // namespace Popup

namespace Corretor {
ZK_BOOL(PrimeiraMaiuscula, "Corretor", "PrimeiraMaiuscula", false)
ZK_BOOL(Corretor, "Corretor", "Corretor", false)
}  // namespace Corretor

namespace Conexao {
ZK_RANGE(Thread, "Conexão", "Thread", 0, 0, 2)  // -1 reads as 0
// Key of the stored engine-definition file "engine.zmb" (12 bits; higher bits are ignored).
ZK_INT(ChaveEngine, "Conexão", "Chave_Engine", 2741)
}  // namespace Conexao

namespace Historico {
ZK_BOOL(Nicks, "Histórico", "Nicks", true)
ZK_RANGE(NicksCount, "Histórico", "Nicks_Count", 10, 1, 50)
ZK_BOOL(Frases, "Histórico", "Frases", true)
ZK_RANGE(FrasesCount, "Histórico", "Frases_Count", 10, 1, 50)
ZK_BOOL(Msgs, "Histórico", "Msgs", true)
ZK_RANGE(MsgsCount, "Histórico", "Msgs_Count", 20, 0, 999)
ZK_BOOL(Salas, "Histórico", "Salas", true)
ZK_RANGE(SalasCount, "Histórico", "Salas_Count", 10, 0, 999)
}  // namespace Historico

namespace Login {
ZK_TEXT(Usuario, "Login", "Usuario", "")
ZK_TEXT(Senha, "Login", "Senha", "")  // old files only: the password now lives in the keyring
ZK_TEXT(UsuarioTwitter, "Login", "Usuario_Twitter", "")
ZK_TEXT(SenhaTwitter, "Login", "Senha_Twitter", "")  // old files only, as "Senha"
ZK_TEXT(TwitterText, "Login", "Twitter_Text", "Estou na sala [NOMEDASALA] do [SERVIDOR]")
// Key text of the stored-password scrambler (decimal digits; empty reads as the default).
ZK_TEXT(ChaveSenha, "Login", "Chave_Senha", "58317")
}  // namespace Login

namespace Log {
ZK_INT(Altura, "Log", "Altura", 230)
}  // namespace Log

namespace Player {
ZK_BOOL(AutoPlay, "Player", "AutoPlay", true)
ZK_BOOL(MSNMusica, "Player", "MSN_Musica", false)
ZK_BOOL(MSNSala, "Player", "MSN_Sala", false)
ZK_INT(Volume, "Player", "Volume", 50)
ZK_INT(Largura, "Player", "Largura", 630)
ZK_INT(Altura, "Player", "Altura", 400)
ZK_INT(DlgFiltro, "Player", "DlgFiltro", 0)
// "DlgPastaAtual" defaults to the user's documents folder; its reader supplies it.
ZK_BOOL(DlgSubPastas, "Player", "DlgSubPastas", false)
}  // namespace Player

namespace Conector {
ZK_TEXT(Nick, "Conector", "Nick", "Anônimo")
ZK_TEXT(Nicks, "Conector", "Nicks", "")
ZK_TEXT(MsgEntrada, "Conector", "MsgEntrada", "")
ZK_TEXT(MsgsEntrada, "Conector", "MsgsEntrada", "")
ZK_TEXT(CorAtual, "Conector", "Cor_Atual", "clBlack")
ZK_BOOL(AutoRetry, "Conector", "AutoRetry", false)
ZK_INT(Servidor, "Conector", "Servidor", 0)
ZK_INT(CorUOL, "Conector", "CorUOL", 0)
ZK_INT(CorBOL, "Conector", "CorBOL", 0)
ZK_INT(Altura, "Conector", "Altura", 500)
ZK_TEXT(NodeID, "Conector", "NodeID", "554710")
}  // namespace Conector

namespace Search {
ZK_INT(Server, "Search", "Server", 1)  // 1 UOL, 2 BOL
ZK_INT(Mode, "Search", "Mode", 1)      // 1 people, 2 rooms
}  // namespace Search

// What the program adds for today's chat users, each switched on the
// preferences' "Extras" page.
namespace Extras {
ZK_BOOL(CompletarNicks, "Extras", "CompletarNicks", true)            // Tab in the composer completes nicks
ZK_BOOL(EntrarDeNovo, "Extras", "EntrarDeNovo", true)                // "Entrar de novo" under "Desconectado"
ZK_BOOL(MarcarNaoLidas, "Extras", "MarcarNaoLidas", true)            // unread counts on task buttons, title, tray
ZK_BOOL(NotificacoesDoSistema, "Extras", "NotificacoesDoSistema", false)  // alerts as desktop notifications
}  // namespace Extras

#undef ZK_TEXT
#undef ZK_INT
#undef ZK_RANGE
#undef ZK_BOOL
}  // namespace Keys
}  // namespace zumbio
