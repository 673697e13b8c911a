/*
 * Builds the sales screen on demand in napravi, from whichever login signal comes first; later
 * signals reuse it, and a successful login closes the login form before starting it with the
 * session.
 */
#include "kod/ekrani/sala/pokretanje_prodaje.h"

#include "kod/ekrani/ljudi/kod_prijava.h"
#include "kod/ekrani/sala/kod_fracun.h"

PokretanjeProdaje::PokretanjeProdaje(TFPrijava* prijava, std::function<void(TFRacun&)> napravljena)
    : m_prijava(prijava), m_napravljena(std::move(napravljena))
{
    connect(prijava, &TFPrijava::prijavljen, this, [this](const Sesija& s) {
        m_prijava->close();
        napravi().pokreni(s);
    });
    connect(prijava, &TFPrijava::potvrda, this, [this] { napravi().OBOJISTOLOVE(); });
}

PokretanjeProdaje::~PokretanjeProdaje()
{
    // Resets FRacun only while it still points at the owned screen.
    if (m_racun && FRacun == m_racun.get())
        FRacun = nullptr;
}

TFRacun& PokretanjeProdaje::napravi()
{
    if (!m_racun) {
        m_racun.reset(new TFRacun);
        FRacun = m_racun.get();
        if (m_napravljena)
            m_napravljena(*m_racun);
    }
    return *m_racun;
}
