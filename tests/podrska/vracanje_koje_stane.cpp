#include "podrska/vracanje_koje_stane.h"

#include "kod/baza/baza.h"
#include "kod/posao/servis/bekap_posao.h"

#include <atomic>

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
// the point: a stage under way ("redovi iz fajla"; "brojanje zbirova 50":
// the stage half done), a point of the swap
// (BekapPosao::detalj::tackaVracanja), or "okidaci prodaje" once the first
// trigger of the sales' sums is made again after the swap.
int vracanjeKojeStane(char** argv)
{
    const QString tacka = QString::fromLocal8Bit(argv[2]);
    BekapPosao::detalj::tackaVracanja = [&](const QString& t) {
        if (t == tacka)
            stani();
    };
    Shema::detalj::prekidBrojanja = [&](const QString& v, int n) {
        if (v == QLatin1String("prodaja") && tacka == QLatin1String("okidaci prodaje") && n < 0)
            stani();
    };
    const BekapPosao::Rezultat r = BekapPosao::vrati(TestBaza::veza(), QString::fromLocal8Bit(argv[3]), [&](const QString& faza, int procenat) {
        if (faza == tacka && procenat > 0)
            stani();
        bool broj = false;
        const int deo = tacka.startsWith(faza + QLatin1Char(' ')) ? tacka.mid(faza.size() + 1).toInt(&broj) : 0;
        if (broj && procenat >= deo)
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

void Test::ubijenoUzProdaju(const QString& tacka, bool prodajeUzVracanje, bool utihne)
{
    const KratkiPogledi kratki;
    const Kriske kriske;
    Prodaja p;
    kasaNaKuci(p, QStringLiteral("ubijeno_uz_prodaju.sql"));
    if (QTest::currentTestFailed())
        return;
    TDM& dm = *p.kasa;

    // Two tills taking orders on two tables of their own each.
    ProdajaKase::Prodavci kase(2, p.konobar, p.fk, [&](int k, int) { return 2 * k + 1 + kase.prodato % 2; });
    std::atomic<int>& pokusano = kase.pokusano;
    std::atomic<int>& prodato = kase.prodato;
    std::atomic<int>& naplaceno = kase.naplaceno;

    QProcess dete;
    const QByteArray izlaz = vracanjeStaje(dete, tacka, p.fajl);
    // The tills go on beside the stopped restore for a moment (selling,
    // once its triggers are back).
    const int pre = pokusano;
    const int prodatoPre = prodato;
    QTRY_VERIFY_WITH_TIMEOUT(pokusano > pre + 6 && (!prodajeUzVracanje || prodato > prodatoPre + 6), 30000);
    const KrajVracanja kraj(dete, utihne);
    QCOMPARE(izlaz, QByteArray("STALA\n"));
    const int kriskePre = kriske.broj;
    const int posleUbijanja = prodato;
    const int naplacenoPre = naplaceno;
    // Frozen, its sessions end by the server's bounds (BekapPosao::ZIVOT).
    const int rok = utihne ? 120000 : 30000;
    QTRY_VERIFY_WITH_TIMEOUT(prodato > posleUbijanja + 10 && naplaceno > naplacenoPre + 3, rok);
    QTRY_VERIFY_WITH_TIMEOUT(okidaci(TestBaza::imeBaze()) == p.okidaci
                                 && Baza::vrednost(m_db, QStringLiteral("SELECT COUNT(*) FROM zbirovi_brojanje"))
                                            .toInt() == 0,
                             60000);
    kase.stani();
    // A look after the last order: nothing left waiting.
    dm.probudiBrojanje();
    QVERIFY(dm.cekajBrojanje());
    p.kasa.reset();
    // Nothing was written past a sum: nothing counted after the kill.
    QCOMPARE(kriske.broj.load(), kriskePre);
    sumeKaoPrebrojane();
}

} // namespace VracanjeKojeStane
