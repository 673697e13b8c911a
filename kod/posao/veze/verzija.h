#pragma once
// The program's version and the maker's file server: the version text, the
// news of the latest version, the company logos and the outside updater.
// Requests never block: each answer arrives later on the event loop, and a
// server that is slow or absent counts as no connection once the waiting
// time has passed.

#include "platforma/pokretac.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>

namespace Verzija {

// Caption of the sales screen's version label; characters 11 to 17 of it,
// trimmed, are the program's own version.
inline const QString NATPIS = QStringLiteral("Version : 06.86   ");
QString sopstvena();

// The latest version out of the maker's version text: its characters 18 to
// 27, trimmed.  Empty when that place holds no version (digits separated by
// dots), so an answer that is not a version text is never taken for one.
QString izTeksta(const QByteArray& tekst);

enum class Stanje {
    Ceka,        // no answer yet
    BezVeze,     // no usable answer
    Poslednja,   // this program is the latest version
    Novija       // the server names another version
};

struct Ocena {
    Stanje stanje = Stanje::Ceka;
    QString poslednja;   // the server's version (Poslednja, Novija)
};

// Size text of a download: "#,##0 Bytes" below 1024 (and for negative
// sizes), then "#,##0.0 KB", "#,##0.0 MB", "#,##0.0 GB".
QString velicina(qint64 bajtova);

} // namespace Verzija

// The maker's file server.  Its address and the updater command are
// settings (Lotvar.ini, key `txt`): FAJL_SERVER (default
// "http://www.quelmari.rs") and UPDATER (default
// "c:\Quelmari\Quelmari\Updater.exe", a program path optionally followed by
// arguments; double quotes group a path with blanks).
class FajlServer : public QObject {
    Q_OBJECT
public:
    static inline const QString PUT_VERZIJA = QStringLiteral("/ESIR/verzija.txt");
    static inline const QString PUT_NOVOSTI = QStringLiteral("/ESIR/novosti.txt");
    static inline const QString PUT_LOGO_S = QStringLiteral("/ESIR/logoS.png");
    static inline const QString PUT_LOGO = QStringLiteral("/ESIR/logo.png");

    struct Odgovor {
        enum Vrsta { Stiglo, BezVeze, Greska };
        Vrsta vrsta = BezVeze;
        QByteArray podaci;
        QString greska;   // the reason of Greska
        bool uRedu() const { return vrsta == Stiglo; }
    };

    // Reads the address and the updater from the settings file.
    explicit FajlServer(QObject* parent = nullptr);

    QString adresa() const { return m_adresa; }
    void postaviAdresu(const QString& adresa) { m_adresa = adresa; }
    // How long a request may wait for the server (milliseconds).
    void postaviCekanje(int ms) { m_cekanje = ms; }
    int cekanje() const { return m_cekanje; }

    QUrl url(const QString& put) const;

    // GET of `put`; `gotovo` runs once with the answer (only the code 200
    // counts as an answer), never before this call has returned.
    // `napredak` gets the bytes received so far.  Nothing runs after this
    // object is gone.
    void preuzmi(const QString& put, std::function<void(const Odgovor&)> gotovo,
                 std::function<void(qint64)> napredak = {});

    // Judges the answer to the version text against this program's version.
    static Verzija::Ocena oceni(const Odgovor& o);

    // The updater as program and arguments (never through a shell).
    Pokretac::Poziv updater() const;

private:
    QNetworkAccessManager m_mreza;
    QString m_adresa;
    QString m_updater;
    int m_cekanje = 5000;
};
