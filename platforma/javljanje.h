#pragma once
// What the work tells the user, without showing it itself: the kind of a
// message and the callback the caller passes in.  The screens turn the
// messages into message boxes (platforma/ekran/poruke.h); tests record
// them.  The work decides when a message goes out (a message raised
// while a bill is locked waits until the transaction has ended), the caller
// decides how it is shown.

#include <QString>

#include <functional>

namespace Poruka {
enum class Vrsta { Obavestenje, Upozorenje, Greska, Pitanje };
}

// The screens' name for the kind of a message.
namespace Poruke {
using Vrsta = Poruka::Vrsta;
}

// A message for the user.  Never asks anything back.
using Javljanje = std::function<void(Poruka::Vrsta vrsta, const QString& tekst)>;

// Hands the message to `javljanje`; without one it is only logged.
void javi(const Javljanje& javljanje, Poruka::Vrsta vrsta, const QString& tekst);
