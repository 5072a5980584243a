#pragma once
// The search for people and rooms, as pure functions: the request of each
// service and mode, and the result page the search window shows (its head,
// the cells of a result, the status texts). The service's answer is read by
// SearchParsers.
//
// What comes from the service reaches the result page in the safe form of
// the room body (SafeHtml); the page's own links are the only ones that call
// back, through window.external (SearchBridge), with their argument protected
// by EncodeExternalArgument.
#include <QString>

#include "base/ServerKind.h"

namespace zumbio {

enum class SearchMode { People = 0, Rooms = 1 };

// The search's POST: the whole body is ready-made (UOLDados).
struct SearchRequest {
  QString host;  // "name" or "name:port"
  QString path;
  QString referer;
  QString body;
};
// service: UOL or BOL (anything else is UOL); text as typed (form-encoded here).
SearchRequest MakeSearchRequest(ServerKind service, SearchMode mode, const QString& text);

// The colours of the page head, each "#rrggbb": the window colour (page
// ground), the button shadow (header ground), the button highlight (header
// text) and the button face (cell borders).
struct SearchColours {
  QString window = QStringLiteral("#ffffff");
  QString shadow = QStringLiteral("#a0a0a0");
  QString highlight = QStringLiteral("#ffffff");
  QString face = QStringLiteral("#f0f0f0");
};
QString SearchPageHead(SearchMode mode, const SearchColours& colours);
// The whole page: head, rows, end.
QString SearchPage(SearchMode mode, const SearchColours& colours, const QString& rows);

// The pieces of one result. The result counter counts the results before
// this one: odd gives the row the class cor.
QString SearchRowStart(int counter);
QString SearchEnterCell(const QString& node);
QString SearchSpyCell(const QString& node);
QString SearchFavouriteCell(const QString& node, const QString& roomName);
QString SearchCountCell(const QString& people);
// withBreak: the rooms tables end the cell with a carriage return.
QString SearchIdCell(const QString& node, bool withBreak);

// The separator of the favourite's argument: NodeID, DEL, room name.
inline constexpr QChar kFavouriteSeparator{0x7F};

// "Não foi encontrada nenhuma corrêspondência à sua busca",
// "Foi encontrada 1 correspondência", "Foram encontradas N correspondências".
QString SearchStatusText(int results);

}  // namespace zumbio
