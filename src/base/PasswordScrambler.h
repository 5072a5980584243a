#pragma once
// The XOR scrambler of stored passwords and of scrambled room messages. The
// stored text has the password's length; applying the scrambler again with
// the same key gives the password back. Passwords themselves live in the
// keyring: this serves old settings files and the "ZmbCrypt(" messages.
#include <QString>

namespace zumbio {

// Each code unit c at position i is XORed with the key's character k at
// position i modulo the key's length: with k & 127 from U+20AC (the euro
// sign) up, with k & 63 from "@" up, with k & 31 from the blank up; control
// characters stay. With a key of decimal digits the operation is its own
// inverse for every code unit. An empty key leaves the text as it is.
QString ScramblePassword(const QString& text, const QString& key);

// The key of stored passwords: "Chave_Senha" of "Login" when it holds only
// digits, else our built-in digits.
QString PasswordScramblerKey();

}  // namespace zumbio
