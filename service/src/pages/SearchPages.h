#pragma once
// The search for people and rooms (UOL port: the UOL rooms; BOL port: the
// BOL rooms), answering from the rooms and the people in them now:
//   POST /bynick.html  field ni    people whose nick holds the text (any
//                                  letter case; empty: everybody), with
//                                  their room, its NodeID and head count
//   POST /byroom.html  field name  rooms whose name holds the text
// Each in its service's result markup: UOL a table with a header row whose
// cells end in "</span></th>", a nick cell <th style="width:80px;">, the room
// in a trataSala("DOMAIN/room") script and links "goroom.html?nodeid=N"
// rel="nofollow"; BOL between "Resultado da busca" and "Realizar nova busca"
// (people: the nick on its own line in a <th>, the room in a
// trata('://HOST/room') script) or after a ">Pessoas</th>" header (rooms).
// At most 100 results.
#include "ServiceContext.h"
#include "http/Router.h"

namespace zumbio::service {
void RegisterSearchPages(Router& router, ServiceContext& context);
}
