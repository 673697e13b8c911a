/*
 * Reads this program's own version from the label caption and the latest version from the server's
 * version text, and formats download sizes. FajlServer reads its settings once when constructed.
 * Each request is one GET whose answer arrives later on the event loop and is sorted into arrived,
 * refused or no connection. The updater command is split into a program and its arguments.
 */
#include "kod/posao/veze/verzija.h"

#include "platforma/ini.h"
#include "platforma/putanje.h"

#include <QLocale>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QRegularExpression>

namespace Verzija {

QString sopstvena()
{
    // Index 10 is just past "Version : ", so the seven characters there, trimmed, give the number
    // without its trailing blanks.
    return NATPIS.mid(10, 7).trimmed();
}

QString izTeksta(const QByteArray& tekst)
{
    static const QRegularExpression oblik(QStringLiteral("^\\d+(\\.\\d+)*$"));
    // fromLatin1 keeps byte and character positions equal. A text shorter than 18 bytes gives an
    // empty part, which the pattern rejects.
    const QString v = QString::fromLatin1(tekst.mid(17, 10)).trimmed();
    return oblik.match(v).hasMatch() ? v : QString();
}

QString velicina(qint64 bajtova)
{
    // Grouping "," and decimal "." whatever the machine's locale.
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    const auto deo = [&](double delilac, const char* jedinica) {
        return en.toString(double(bajtova) / delilac, 'f', 1) + QLatin1Char(' ') + QLatin1String(jedinica);
    };
    // Negative sizes land here too. For example, 1536 gives "1.5 KB" and 1048576 gives "1.0 MB".
    if (bajtova < 1024)
        return en.toString(bajtova) + QStringLiteral(" Bytes");
    if (bajtova < 1048576)
        return deo(1024.0, "KB");
    if (bajtova < 1073741824)
        return deo(1048576.0, "MB");
    return deo(1073741824.0, "GB");
}

} // namespace Verzija

FajlServer::FajlServer(QObject* parent) : QObject(parent)
{
    const IniFajl ini(Putanje::iniFajl());
    m_adresa = ini.procitaj(QStringLiteral("FAJL_SERVER"), QStringLiteral("txt"),
                            QStringLiteral("http://www.quelmari.rs")).trimmed();
    m_updater = ini.procitaj(QStringLiteral("UPDATER"), QStringLiteral("txt"),
                             QStringLiteral("c:\\Quelmari\\Quelmari\\Updater.exe")).trimmed();
}

QUrl FajlServer::url(const QString& put) const
{
    QString a = m_adresa;
    while (a.endsWith(QLatin1Char('/')))
        a.chop(1);
    return QUrl(a + put);
}

void FajlServer::preuzmi(const QString& put, std::function<void(const Odgovor&)> gotovo,
                         std::function<void(qint64)> napredak)
{
    QNetworkRequest zahtev(url(put));
    zahtev.setTransferTimeout(m_cekanje);
    zahtev.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* odgovor = m_mreza.get(zahtev);
    if (napredak)
        connect(odgovor, &QNetworkReply::downloadProgress, this,
                [napredak](qint64 primljeno, qint64) { napredak(primljeno); });
    // gotovo is moved into the lambda, and the connection's context is this object, so the handler
    // no longer runs once the server object is destroyed.
    connect(odgovor, &QNetworkReply::finished, this, [odgovor, gotovo = std::move(gotovo)] {
        odgovor->deleteLater();
        Odgovor o;
        const int status = odgovor->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // An error reported together with a 200 status falls to the Greska branch below. Status 0
        // means no HTTP answer arrived at all.
        if (odgovor->error() == QNetworkReply::NoError && status == 200) {
            o.vrsta = Odgovor::Stiglo;
            o.podaci = odgovor->readAll();
        } else if (status != 0) {
            // The server answered, with something else than the file.
            o.vrsta = Odgovor::Greska;
            o.greska = odgovor->errorString();
            if (o.greska.isEmpty())
                o.greska = QStringLiteral("HTTP %1").arg(status);
        } else {
            o.vrsta = Odgovor::BezVeze;
            o.greska = odgovor->errorString();
        }
        gotovo(o);
    });
}

Verzija::Ocena FajlServer::oceni(const Odgovor& o)
{
    Verzija::Ocena r;
    r.stanje = Verzija::Stanje::BezVeze;
    if (!o.uRedu())
        return r;
    r.poslednja = Verzija::izTeksta(o.podaci);
    if (r.poslednja.isEmpty())
        return r;
    // The versions are compared as text, so any text other than this program's own counts as
    // Novija.
    r.stanje = r.poslednja == Verzija::sopstvena() ? Verzija::Stanje::Poslednja : Verzija::Stanje::Novija;
    return r;
}

Pokretac::Poziv FajlServer::updater() const
{
    Pokretac::Poziv p;
    // splitCommand honours double quotes, so a quoted path with blanks stays one part. An empty
    // setting returns an empty Poziv.
    QStringList delovi = QProcess::splitCommand(m_updater);
    if (delovi.isEmpty())
        return p;
    const QString program = delovi.takeFirst();
    // A Windows path goes through the path map; a bare name is looked up as
    // the system does.
    const bool windows = program.contains(QLatin1Char('\\')) || program.contains(QLatin1Char(':'));
    p.program = windows ? Putanje::mapiraj(program) : program;
    p.argumenti = delovi;
    return p;
}
