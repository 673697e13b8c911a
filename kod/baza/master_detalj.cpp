/*
 * Holds the fixed table of master-detail query pairs and runs a detail again from its master's
 * current row. veze() builds the list once as a function-local static, so the pointers that nadji
 * and detaljiOd hand out stay valid for the run. osvezi finds its pair by the two queries' names,
 * closes the detail, and opens it again with parameters from the master's row and from the
 * screen's map.
 */
#include "kod/baza/master_detalj.h"

#include <stdexcept>

namespace MasterDetalj {

const QList<Veza>& veze()
{
    // A master may head more than one pair (QUplate_Gost, Qartikli), each with its own detail and
    // parameters, so a pair is found by both names together.
    static const QList<Veza> lista{
        {"QIzdatiRacun", "QIzdatiRacunStavke", {{"BD", "BrojDokumenta"}}, {}, {}},
        {"QIzdatiRacun_WWW", "QIzdatiRacunStavke_www", {{"BD", "BrojDokumenta"}}, {}, {}},
        {"QKonobariRacun", "QKonobariRacunStavke", {{"BD", "BrojDokumenta"}}, {}, {}},
        {"QLager", "QLagerPromet1", {{"SR", "rbr"}}, {}, {"Q_LR_LAger", "Q_LR_LAger1", "Q_LR_LAger2"}},
        {"Qpredracun", "Qpredracunstavke", {{"BD", "BrojDokumenta"}, {"G", "Godina", true}}, {}, {}},
        {"QGotovinskiRacun", "QGotovinskiRacunStavke", {{"BD", "BrojDokumenta"}}, {}, {"QqrGotRac", "QLagerPromet"}},
        {"QRacunSTORNO", "QRacunStavkeSTORNO", {{"BD", "BrojDokumenta"}}, {}, {}},
        {"QUplate_Gost", "QUplate_Zaduzenje", {{"SK", "SifraKomintenta"}}, {}, {}},
        {"QUplate_Gost", "QUplate", {{"Kupac", "Kupac", true}}, {}, {}},
        {"QDug", "QDugovanje", {{"P", "Partner"}}, {}, {}},
        {"QOperateri", "QOperateri1", {{"K", "rbr"}}, {"D", "D1"}, {}},
        {"Qprijemnica", "Qprijemnicastavke", {{"BD", "BrojDokumenta"}}, {}, {}},
        {"Qzaduzenjestavkedelete", "Qzaduzenjestavkedelete_K", {{"KON_P", "Konobar_Obrisao"}}, {}, {}},
        {"Q_Vreme_Zap", "Q_Vreme_Zap_Anal", {{"ZAP", "pro_Zaposleni"}}, {"D1", "D2"}, {}},
        {"Qartikli", "Q_STO_ARTIKLI", {{"SR", "rbr"}}, {"D1", "D2"}, {"Qartikli_email", "Qartikli_SEOSKO_DOM"}},
        {"Qartikli", "QPromet_Provera", {{"S", "rbr"}}, {}, {"Qartikli_email", "Qartikli_SEOSKO_DOM"}},
    };
    return lista;
}

const Veza* nadji(const QString& master, const QString& detalj)
{
    // Both names are compared without regard to case, and the first matching pair is returned.
    for (const Veza& v : veze())
        if (v.detalj.compare(detalj, Qt::CaseInsensitive) == 0 && v.master.compare(master, Qt::CaseInsensitive) == 0)
            return &v;
    return nullptr;
}

QList<const Veza*> detaljiOd(const QString& upit)
{
    QList<const Veza*> l;
    for (const Veza& v : veze())
        if (v.master.compare(upit, Qt::CaseInsensitive) == 0 || v.okidaci.contains(upit, Qt::CaseInsensitive))
            l.append(&v);
    return l;
}

void osvezi(const QSqlDatabase& db, const Upit& master, Upit& detalj, const QVariantMap& odEkrana)
{
    const Veza* v = nadji(master.ime(), detalj.ime());
    if (!v)
        throw std::out_of_range(QStringLiteral("%1 nije detalj upita %2").arg(detalj.ime(), master.ime()).toStdString());
    // The detail is closed before the master is checked, so a master with no current row leaves it
    // closed instead of showing the previous row's lines.
    detalj.zatvori();
    const Skup& s = master.skup();
    if (!master.otvoren() || s.prazan() || s.kraj() || s.tekuci() < 0)
        return;
    for (const Parametar& p : v->parametri) {
        const QVariant x = s.vrednost(p.kolona);
        // Pairs marked kaoTekst (Godina, Kupac) bind the column's value converted to text, with
        // the text parameter type.
        if (p.kaoTekst)
            detalj.postavi(p.parametar, x.toString(), TipParametra::Tekst);
        else
            detalj.postavi(p.parametar, x);
    }
    for (const QString& ime : v->odEkrana) {
        // A screen parameter missing from the map throws after the detail was closed, so the
        // detail stays closed.
        if (!odEkrana.contains(ime))
            throw std::out_of_range(QStringLiteral("%1: nedostaje parametar %2").arg(detalj.ime(), ime).toStdString());
        detalj.postavi(ime, odEkrana.value(ime));
    }
    detalj.otvori(db);
}

} // namespace MasterDetalj
