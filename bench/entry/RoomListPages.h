/*
 * Builds a synthetic room-listing page with a given number of rooms for one server kind: a page
 * head, a header row whose shape depends on the kind, one table row per room, and a closing tail
 * with the blocoFacebook div.
 */
#pragma once
// Listing pages of a given number of rooms, written as the local chat
// service writes them, for the room list's benchmarks.
#include <QString>

#include "base/ServerKind.h"

namespace zumbio::bench {

inline QString ListingPage(ServerKind mode, int rooms) {
  QString page = QStringLiteral("<html><head><title>Bate-papo</title></head><body>\r\n<table>\r\n");
  // Bol gets a thead and an opened tbody, while Uol and Classic share a span-wrapped header row
  // with no tbody opening, though the tail closes tbody for every kind.
  page += mode == ServerKind::Bol ? QStringLiteral("<thead><tr><th>Sala</th><th>Pessoas</th></tr></thead>\r\n<tbody>\r\n")
                                  : QStringLiteral("<tr><th><span>SALA</span></th><th><span>OCUPANTES</span></th></tr>\r\n");
  for (int i = 0; i < rooms; ++i) {
    // Node ids start at 500000, so each room's id is distinct, and occupants cycle from 0 to 40;
    // for example, room 45 gets node 500045 and 4 people.
    const int node = 500000 + i, people = i % 41;
    switch (mode) {
      case ServerKind::Uol:
        page += QStringLiteral("<tr>\r\n<th><a href=\"goroom.html?nodeid=%1\" rel=\"nofollow\">Sala de bate-papo %2</a>"
                               "</th>\r\n<td>%3</td>\r\n</tr>\r\n")
                    .arg(node).arg(i).arg(people);
        break;
      case ServerKind::Bol:
        page += QStringLiteral("\t<tr>\r\n\t\t<th><a href=\"goroom.html?nodeid=%1\">Sala &amp; papo %2<img "
                               "src=\"/batepapo/img/sala.gif\" alt=\"\"></a></th>\r\n\t\t<td>%3</td>\r\n\t</tr>\r\n")
                    .arg(node).arg(i).arg(people);
        break;
      case ServerKind::Classic:
        // In the Classic row, %1 and %2 each appear twice, and arg replaces every occurrence, so
        // the node and the people count land in both the link and the cells.
        page += QStringLiteral("<tr><th><a href=\"goroom.html?nodeid=%1\" onclick=\"abreSala(%1,%2);\" "
                               "rel=\"nofollow\">Sala cl&aacute;ssica %3</a></th><td>%2</td></tr>\r\n")
                    .arg(node).arg(people).arg(i);
        break;
    }
  }
  page += QStringLiteral("</tbody>\r\n</table>\r\n<div class=\"blocoFacebook\"></div>\r\n</body></html>\r\n");
  return page;
}

}  // namespace zumbio::bench
