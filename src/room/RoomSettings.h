#pragma once
// The settings a room window reads once, when it is created, and keeps for
// its whole life: changing them in the preferences changes only rooms opened
// afterwards. Later work (filters, alerts, away, the MIDI queue) reads its
// values from here too.
#include <QString>

#include "room/MidiQueue.h"

class QUrl;

namespace zumbio {

class TXMLConfig;

// How long a room's stream may take, from opening its socket, to give the
// send token: the service can keep the answer open without ever sending it.
inline constexpr int kJoinDeadlineMs = 30000;

struct RoomSettings {
  // "Sala"
  bool nickListVisible = true;  // LLN
  bool maximised = true;
  bool announce = true;         // FazerPropaganda: farewell and entry announcement
  bool saveQueue = false;       // SalvarFila
  bool musicWinamp = false, musicZmbPlayer = false, musicWmp = false;
  bool ignoreFlood = true;
  int ignoreMsgs = 5, ignoreInterval = 5;  // 0..15; anything else reads as 5
  bool replyFlood = false;
  QString replyFloodText;
  bool ignoreSpam = true, replySpam = false;
  QString replySpamText;  // MsgAoIgnorar_Text: after the blocked word in the reply to a spammer
  bool replyOnIgnore = false;
  QString replyOnIgnoreText;
  bool saveLog = false;          // SalvarLog
  bool privateWindow = false;    // Privativa_Janela
  QueueSeparators queueSeparators;  // Fila_Separador, Fila_Separadores
  // "Banner"
  bool selectiveReserved = false;
  // "Sala": the now-playing sources the room announces at first.
  bool nowPlayingWinamp = false, nowPlayingPlayer = false, nowPlayingPlugin = false;
  bool announceAway = true;
  int awayMessage = 0;
  bool initial = false, final = false;
  QString initialText, finalText;
  // "HTML"
  bool autoScroll = true, allowMidi = false, allowImages = false;
  bool showProfile = true, oldProfile = true, showAvatars = true, showEmoticons = true;
  bool showColours = true, showFormats = true;
  QString bodyColour, ownColour, receivedColour;
  QString fontName, fontColour;
  int fontSize = 12;
  bool suggestClear = true;   // Limpar_Body
  int bodyLimit = 2000;       // Limite_Body: entries the body keeps
  bool greyActions = true;    // Action_UOL
  QString noticeImageUrl;     // Imagem_Transp(_Text) as a file URL, empty when off
  QString backgroundUrl;      // Fundo(_Text) as a file URL, empty when off
  // "Som", "Popup"
  bool soundReceive = false, soundEnter = false, soundLeave = false, soundFriendEnter = false, soundFriendLeave = false;
  QString soundReceiveFile, soundEnterFile, soundLeaveFile, soundFriendEnterFile, soundFriendLeaveFile;
  bool popReceive = true, popEnter = false, popLeave = false, popFriendEnter = false, popFriendLeave = false;
  int popDelay = 7;
  // "Corretor"
  bool capitalFirst = false, corrector = false;
  // "Extras"
  bool completeNicks = true;  // CompletarNicks
  bool enterAgain = true;     // EntrarDeNovo
  bool markUnread = true;     // MarcarNaoLidas
  bool desktopNotifications = false;  // NotificacoesDoSistema
  // "Conexão": the send worker's priority, 0..2 (anything else reads as 0)
  int sendPriority = 0;
  // "Histórico"
  bool keepMessages = true;
  int messagesCount = 20;
  bool recordRooms = true;
  int roomsCount = 10;
  // Not stored: kJoinDeadlineMs, shortened by tests.
  int joinDeadlineMs = kJoinDeadlineMs;
};

RoomSettings ReadRoomSettings(const TXMLConfig& cfg);
RoomSettings ReadRoomSettings();  // from the settings file

// A picture setting as the body uses it: the file's URL when the flag is on,
// else empty. Windows-style back-slashes in the stored path count as "/".
QString PictureSettingUrl(bool on, const QString& path);

}  // namespace zumbio
