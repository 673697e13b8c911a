/*
 * Builds the query catalogue once, on first use, from the shared half followed by the back-office
 * half, and indexes each lower-cased name by its position. upit, postoji and imena all read that
 * one build, and upit returns a copy of the stored query.
 */
#include "kod/baza/katalog.h"

#include <QHash>
#include <stdexcept>

namespace Katalog {

namespace {

struct Sadrzaj {
    QVector<Upit> upiti;
    QHash<QString, int> indeks;  // lower-case name -> position
};

const Sadrzaj& sadrzaj()
{
    // A function-local static, so the build runs once even when threads reach it together. If a
    // half throws (varijanta does when its source is absent), the static stays unbuilt and the
    // next call builds again.
    static const Sadrzaj s = [] {
        Sadrzaj r;
        dodajZajednicke(r.upiti);
        dodajPozadinske(r.upiti);
        for (int i = 0; i < r.upiti.size(); ++i)
            r.indeks.insert(r.upiti.at(i).ime().toLower(), i);
        return r;
    }();
    return s;
}

} // namespace

Upit upit(const QString& ime)
{
    const Sadrzaj& s = sadrzaj();
    const auto it = s.indeks.constFind(ime.toLower());
    if (it == s.indeks.cend())
        throw std::out_of_range(QStringLiteral("Nema upita %1.").arg(ime).toStdString());
    return s.upiti.at(*it);
}

bool postoji(const QString& ime)
{
    return sadrzaj().indeks.contains(ime.toLower());
}

QStringList imena()
{
    QStringList l;
    for (const Upit& u : sadrzaj().upiti)
        l.append(u.ime());
    return l;
}

namespace detalj {

Upit napravi(const char* ime, std::initializer_list<ParametarUpita> parametri,
             std::initializer_list<const char*> linije)
{
    QStringList tekst;
    tekst.reserve(qsizetype(linije.size()));
    for (const char* l : linije)
        tekst.append(QString::fromUtf8(l));
    return Upit(QString::fromUtf8(ime), tekst, QVector<ParametarUpita>(parametri));
}

Upit varijanta(const QVector<Upit>& k, const char* izvor, const char* ime,
               std::initializer_list<std::pair<int, const char*>> izmene)
{
    const QString od = QString::fromUtf8(izvor);
    // Unlike upit, the source must match its name exactly, case included.
    for (const Upit& u : k) {
        if (u.ime() != od)
            continue;
        Upit v(QString::fromUtf8(ime), u.linije(), u.parametri());
        for (const auto& [n, tekst] : izmene)
            v.setLine(n, QString::fromUtf8(tekst));
        return v;
    }
    throw std::logic_error(("catalogue: " + od + " must come before " + QString::fromUtf8(ime)).toStdString());
}

} // namespace detalj

} // namespace Katalog
