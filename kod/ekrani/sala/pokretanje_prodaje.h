#pragma once
// The login form in front of the sales screen, as the program starts.  The
// form answers every key from the moment it shows: the sales screen
// (hundreds of table and article keys, a tenth of a second of building) is
// made when the login is confirmed ("Potvrdi" colours its map, a login
// that goes through shows it), not while the waiter types the password.

#include <QObject>

#include <functional>
#include <memory>

class TFPrijava;
class TFRacun;

class PokretanjeProdaje : public QObject {
public:
    // `napravljena`: called once, right after the sales screen is made
    // (what needs the settings it read).  The sales screen is FRacun while
    // this lives.
    explicit PokretanjeProdaje(TFPrijava* prijava, std::function<void(TFRacun&)> napravljena = {});
    ~PokretanjeProdaje() override;

    // The sales screen, null until the login is confirmed.
    TFRacun* prodaja() const { return m_racun.get(); }

private:
    TFRacun& napravi();

    TFPrijava* m_prijava;
    std::function<void(TFRacun&)> m_napravljena;
    std::unique_ptr<TFRacun> m_racun;
};
