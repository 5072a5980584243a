/*
 * Builds a RoomSettings by reading each setting from a TXMLConfig one key at a time. The flood
 * thresholds and send priority fall back to fixed values when out of range, and picture paths
 * become file URLs through PictureSettingUrl. The parameterless overload reads from a TXMLConfig
 * made for that call.
 */
#include "room/RoomSettings.h"

#include <QUrl>

#include "base/TXMLConfig.h"
#include "net/UserAgent.h"

namespace zumbio {
namespace {

// The flood thresholds are whole numbers from 0 to 15; anything else reads as 5.
int FloodSetting(const TXMLConfig& cfg, const IntKey& key) {
  const int value = cfg.Read(key);
  // Example: a stored 20 or -1 gives 5; 0 and 15 are kept.
  return value >= 0 && value <= 15 ? value : 5;
}

}  // namespace

QString PictureSettingUrl(bool on, const QString& path) {
  // A whitespace-only path counts as empty, but the path used below is not trimmed.
  if (!on || path.trimmed().isEmpty()) return {};
  QString local = path;
  local.replace(u'\\', u'/');
  return QUrl::fromLocalFile(local).toString();
}

RoomSettings ReadRoomSettings(const TXMLConfig& cfg) {
  RoomSettings s;
  // Each field takes its key's value as read; only the thresholds, the body limit and the send
  // priority below are checked or adjusted.
  s.nickListVisible = cfg.Read(Keys::Sala::LLN);
  s.maximised = cfg.Read(Keys::Sala::Maximizar);
  s.announce = cfg.Read(Keys::Sala::FazerPropaganda);
  s.saveQueue = cfg.Read(Keys::Sala::SalvarFila);
  s.musicWinamp = cfg.Read(Keys::Sala::MusicaWinamp);
  s.musicZmbPlayer = cfg.Read(Keys::Sala::MusicaZmbPlayer);
  s.musicWmp = cfg.Read(Keys::Sala::WMP);
  s.ignoreFlood = cfg.Read(Keys::Sala::IgnorarFlood);
  s.ignoreMsgs = FloodSetting(cfg, Keys::Sala::IgnoreMsgs);
  // Both thresholds go through FloodSetting, so each lands in 0 to 15.
  s.ignoreInterval = FloodSetting(cfg, Keys::Sala::IgnoreInterval);
  s.replyFlood = cfg.Read(Keys::Sala::MsgAoIgnorado);
  s.replyFloodText = cfg.Read(Keys::Sala::MsgAoIgnoradoTextRoom);
  s.ignoreSpam = cfg.Read(Keys::Sala::IgnorarSpam);
  s.replySpam = cfg.Read(Keys::Sala::MsgAoIgnorarSpam);
  s.replySpamText = cfg.Read(Keys::Sala::MsgAoIgnorarText);
  s.replyOnIgnore = cfg.Read(Keys::Sala::MsgAoClicarIgnorar);
  s.replyOnIgnoreText = cfg.Read(Keys::Sala::MsgAoClicarIgnorarText);
  s.saveLog = cfg.Read(Keys::Sala::SalvarLog);
  s.privateWindow = cfg.Read(Keys::Sala::PrivativaJanela);
  // The separators depend on the operating system's name as well as the stored values.
  s.queueSeparators = ReadQueueSeparators(cfg, OperatingSystemName());

  s.selectiveReserved = cfg.Read(Keys::Banner::RsvSeletivo);
  s.announceAway = cfg.Read(Keys::Banner::AvisarAway);
  s.awayMessage = cfg.Read(Keys::Banner::MsgAway);
  s.initial = cfg.Read(Keys::Banner::Initial);
  s.initialText = cfg.Read(Keys::Banner::InitialText);
  s.final = cfg.Read(Keys::Banner::Final);
  s.finalText = cfg.Read(Keys::Banner::FinalText);

  // These read the same three keys as musicWinamp, musicZmbPlayer and musicWmp above, so each pair
  // always holds the same value.
  s.nowPlayingWinamp = cfg.Read(Keys::Sala::MusicaWinamp);
  s.nowPlayingPlayer = cfg.Read(Keys::Sala::MusicaZmbPlayer);
  s.nowPlayingPlugin = cfg.Read(Keys::Sala::WMP);

  s.autoScroll = cfg.Read(Keys::HTML::RolagemAutomatica);
  s.allowMidi = cfg.Read(Keys::HTML::Midi);
  s.allowImages = cfg.Read(Keys::HTML::Imagem);
  s.showProfile = cfg.Read(Keys::HTML::VerUOLK);
  s.oldProfile = cfg.Read(Keys::HTML::PerfilUOLAntigo);
  s.showAvatars = cfg.Read(Keys::HTML::VerAvatar);
  s.showEmoticons = cfg.Read(Keys::HTML::VerEmoticons);
  s.showColours = cfg.Read(Keys::HTML::VerMsgsColor);
  s.showFormats = cfg.Read(Keys::HTML::VerMsgsFormat);
  s.bodyColour = cfg.Read(Keys::HTML::CorFundoText);
  s.ownColour = cfg.Read(Keys::HTML::CorFundoMsg);
  s.receivedColour = cfg.Read(Keys::HTML::CorFundoRec);
  s.fontName = cfg.Read(Keys::HTML::FontName);
  s.fontSize = cfg.Read(Keys::HTML::FontSize);
  s.fontColour = cfg.Read(Keys::HTML::FontColor);
  s.suggestClear = cfg.Read(Keys::HTML::LimparBody);
  // The stored limit is passed through the key's own Nearest before use rather than taken as read.
  s.bodyLimit = Keys::HTML::LimiteBody.Nearest(cfg.Read(Keys::HTML::LimiteBody));
  s.greyActions = cfg.Read(Keys::HTML::ActionUOL);
  // Each picture needs its flag on and a non-blank path; otherwise its URL stays empty.
  s.noticeImageUrl = PictureSettingUrl(cfg.Read(Keys::HTML::ImagemTransp), cfg.Read(Keys::HTML::ImagemTranspText));
  s.backgroundUrl = PictureSettingUrl(cfg.Read(Keys::HTML::Fundo), cfg.Read(Keys::HTML::FundoText));

  s.soundReceive = cfg.Read(Keys::Som::Recebe);
  s.soundReceiveFile = cfg.Read(Keys::Som::RecebeText());
  s.soundEnter = cfg.Read(Keys::Som::Entra);
  s.soundEnterFile = cfg.Read(Keys::Som::EntraText);
  s.soundLeave = cfg.Read(Keys::Som::Sai);
  s.soundLeaveFile = cfg.Read(Keys::Som::SaiText);
  s.soundFriendEnter = cfg.Read(Keys::Som::AmigoEntra);
  s.soundFriendEnterFile = cfg.Read(Keys::Som::AmigoEntraText);
  s.soundFriendLeave = cfg.Read(Keys::Som::AmigoSai);
  s.soundFriendLeaveFile = cfg.Read(Keys::Som::AmigoSaiText);
  s.popReceive = cfg.Read(Keys::Popup::PopRecebe);
  s.popEnter = cfg.Read(Keys::Popup::PopEntra);
  s.popLeave = cfg.Read(Keys::Popup::PopSai);
  s.popFriendEnter = cfg.Read(Keys::Popup::PopAmigoEntra);
  s.popFriendLeave = cfg.Read(Keys::Popup::PopAmigoSai);
  s.popDelay = cfg.Read(Keys::Popup::PopDelay);

  s.capitalFirst = cfg.Read(Keys::Corretor::PrimeiraMaiuscula);
  s.corrector = cfg.Read(Keys::Corretor::Corretor);
  s.completeNicks = cfg.Read(Keys::Extras::CompletarNicks);
  s.enterAgain = cfg.Read(Keys::Extras::EntrarDeNovo);
  s.markUnread = cfg.Read(Keys::Extras::MarcarNaoLidas);
  s.desktopNotifications = cfg.Read(Keys::Extras::NotificacoesDoSistema);
  const int priority = cfg.Read(Keys::Conexao::Thread);
  // A stored 3 or -1 falls back to 0; 0, 1 and 2 are kept.
  s.sendPriority = priority >= 0 && priority <= 2 ? priority : 0;

  s.keepMessages = cfg.Read(Keys::Historico::Msgs);
  s.messagesCount = cfg.Read(Keys::Historico::MsgsCount);
  s.recordRooms = cfg.Read(Keys::Historico::Salas);
  s.roomsCount = cfg.Read(Keys::Historico::SalasCount);
  return s;
}

RoomSettings ReadRoomSettings() {
  // The config exists only for this one read and is dropped on return.
  const TXMLConfig cfg;
  return ReadRoomSettings(cfg);
}

}  // namespace zumbio
