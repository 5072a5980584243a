#pragma once
// The start of a room's body document: the head with the style sheet and the
// scripts every entry relies on (scroll, delete button, invitations), and the
// program's header box. The room window writes it at creation and after every
// clearing of the body; entries are appended to the open document after it.
#include <QString>

namespace zumbio {

struct RoomSettings;

// The per-room settings the head reads ("HTML" section), as the window read
// them at its creation.
struct BodyHeadSettings {
  QString caption = QStringLiteral("Carregando...");  // the window caption at this moment
  QString fontName = QStringLiteral("Verdana");       // "Font_Name"
  int fontSize = 12;                                  // "Font_Size"
  QString fontColor = QStringLiteral("#000000");      // "Font_Color"
  QString backgroundUrl;   // "Fundo"/"Fundo_Text" as PictureSettingUrl, or empty
  QString noticeImageUrl;  // "Imagem_Transp"/"Imagem_Transp_Text" as PictureSettingUrl, or empty
  QString bodyColor = QStringLiteral("#FFFFFF");      // "CorFundo_Text"
  QString ownColor = QStringLiteral("#E0E0E0");       // "CorFundoMsg"
  QString receivedColor = QStringLiteral("#D9D6C5");  // "CorFundoRec"
  bool greyEntryLines = true;  // "Action_UOL": entry and exit lines in grey italics
  bool oldProfile = true;      // "Perfil_UOL_Antigo": no profile widget script
};

// The window's settings snapshot and its caption at this moment.
BodyHeadSettings BodyHeadSettingsOf(const RoomSettings& settings, const QString& caption);

// The document start: its pieces joined by single carriage returns. Values
// from the settings are checked before they go into the style sheet; a value
// that is no colour, font name or size gives the default.
QString BuildBodyHead(const BodyHeadSettings& settings);

}  // namespace zumbio
