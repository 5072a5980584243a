#pragma once
// The keys of the "Extras" section: what the program adds for today's chat
// users, each with its switch on the preferences' "Extras" page, all on by
// default. Kept beside SettingsKeys.h (same forms, same rule: one place names
// each key and its read default) so that the many files that read settings
// do not depend on this growing section.
#include "base/SettingsKeys.h"

namespace zumbio::Keys::Extras {
// Tab in the composer completes nicks.
inline const BoolKey CompletarNicks{QStringLiteral("Extras"), QStringLiteral("CompletarNicks"), true};
// "Entrar de novo" under "Desconectado" when the service ends a room's stream.
inline const BoolKey EntrarDeNovo{QStringLiteral("Extras"), QStringLiteral("EntrarDeNovo"), true};
}  // namespace zumbio::Keys::Extras
