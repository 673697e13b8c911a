#include "podrska/vracanje_koje_stane.h"

#include "kod/baza/baza.h"
#include "kod/posao/servis/bekap_posao.h"

#include <atomic>
#include <thread>
#include <vector>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace VracanjeKojeStane {

namespace {

[[noreturn]] void stani()
{
    std::fputs("STALA\n", stdout);
    std::fflush(stdout);
    for (;;)
        ::pause();
}

// The restore of `fajl` (arguments: the point, the file) that stops at
// the point: a stage as it begins ("redovi iz fajla"), a point of the
// swap (BekapPosao::detalj::tackaVracanja), "okidaci prodaje" once the
// first trigger of the sales' sums is made again after the swap, or
// "brojanje" in the count of the sales' sums after it.
int vracanjeKojeStane(char** argv)
{
    const QString tacka = QString::fromLocal8Bit(argv[2]);
    // Slices of a few rows: a count of the house has several.
    Shema::detalj::redovaPoDelu = 3;
    BekapPosao::detalj::tackaVracanja = [&](const QString& t) {
        if (t == tacka)
            stani();
    };
    Shema::detalj::prekidBrojanja = [&](const QString& v, int n) {
        if (v == QLatin1String("prodaja")
            && ((tacka == QLatin1String("okidaci prodaje") && n < 0) || (tacka == QLatin1String("brojanje") && n == 1)))
            stani();
        // A slice of a kind's count, or its end ("kraj lager"): the kind
        // and the slice, or the end when the next slice would be.
        if (tacka == v + QLatin1Char(' ') + QString::number(n))
            stani();
    };
    const BekapPosao::Rezultat r = BekapPosao::vrati(TestBaza::veza(), QString::fromLocal8Bit(argv[3]), [&](const QString& faza, int procenat) {
        if (faza == tacka && procenat > 0)
            stani();
    });
    std::fprintf(stdout, "NIJE STALA: %s\n", qPrintable(r.greska));
    return 1;
}

} // namespace

void detePoArgumentima(int argc, char** argv)
{
    if (argc > 3 && qstrcmp(argv[1], ARGUMENT) == 0)
        std::exit(vracanjeKojeStane(argv));
}

void Test::ubijenoUzProdaju(const QString& tacka, bool prodajeUzVracanje)
{
    const KratkiPogledi kratki;
    Prodaja p;
    kasaNaKuci(p, QStringLiteral("ubijeno_uz_prodaju.sql"));
    if (QTest::currentTestFailed())
        return;
    TDM& dm = *p.kasa;

    // Two tills taking orders on tables of their own, each on a connection
    // its own thread opened, until told to stop: the orders and the
    // settlements that went through counted.
    std::atomic<bool> dosta{false};
    std::atomic<int> prodato{0};
    std::atomic<int> naplaceno{0};
    std::atomic<int> pokusano{0};
    std::vector<std::thread> kase;
    for (int k = 0; k < 2; ++k)
        kase.emplace_back([&, k] {
            const QString ime = QStringLiteral("prodaje_%1").arg(k);
            {
                const QSqlDatabase db = Baza::otvori(ime, TestBaza::veza());
                while (!dosta) {
                    const int sto = 2 * k + 1 + prodato % 2;
                    ++pokusano;
                    const QStringList r = ProdajaKase::prodaj(db, sto, p.konobar, p.fk, pokusano % 3 == 0);
                    if (r.value(0).isEmpty())
                        ++prodato;
                    if (r.size() > 1 && r.join(QString()).isEmpty())
                        ++naplaceno;
                    if (!r.join(QString()).isEmpty())
                        QThread::msleep(20);
                }
            }
            for (const QString& i : {ime, ime + QStringLiteral("_brojaci")})
                QSqlDatabase::removeDatabase(i);
        });
    const auto stanite = qScopeGuard([&] {
        dosta = true;
        for (std::thread& t : kase)
            t.join();
    });

    QProcess dete;
    const QByteArray izlaz = vracanjeStaje(dete, tacka, p.fajl);
    // The tills go on beside the stopped restore for a moment (selling,
    // once its triggers are back).
    const int pre = pokusano;
    const int prodatoPre = prodato;
    QTRY_VERIFY_WITH_TIMEOUT(pokusano > pre + 6 && (!prodajeUzVracanje || prodato > prodatoPre + 6), 30000);
    dete.kill();
    dete.waitForFinished();
    QCOMPARE(izlaz, QByteArray("STALA\n"));
    const int posleUbijanja = prodato;
    const int naplacenoPre = naplaceno;
    QTRY_VERIFY_WITH_TIMEOUT(prodato > posleUbijanja + 10 && naplaceno > naplacenoPre + 3, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(okidaci(TestBaza::imeBaze()) == p.okidaci
                                 && Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM zbirovi_brojanje"))
                                            .toInt() == 0,
                             60000);
    dosta = true;
    for (std::thread& t : kase)
        t.join();
    kase.clear();
    // A look after the last order: nothing left waiting.
    dm.probudiBrojanje();
    QVERIFY(dm.cekajBrojanje());
    p.kasa.reset();
    sumeKaoPrebrojane();
}

} // namespace VracanjeKojeStane
