/*
 * Builds a dataset from an executed query by copying every row into vectors of values, with column
 * names made unique without regard to case. Lookups by name go through kolona, value reads check
 * bounds, and nadji compares with jednako and moves m_tekuci only on a match.
 */
#include "platforma/skup.h"

#include <QSqlRecord>

Skup::Skup(QStringList kolone, QVector<QVector<QVariant>> redovi)
    : m_kolone(jedinstvenaImena(kolone)), m_redovi(std::move(redovi))
{
}

QStringList Skup::jedinstvenaImena(const QStringList& imena)
{
    QStringList rezultat;
    rezultat.reserve(imena.size());
    for (const QString& ime : imena) {
        QString kandidat = ime;
        int n = 0;
        // The suffix counter starts again for each name: ["Id", "ID", "id"] gives ["Id", "ID_1",
        // "id_2"], since "id_1" already matches "ID_1".
        while (rezultat.contains(kandidat, Qt::CaseInsensitive))
            kandidat = ime + QLatin1Char('_') + QString::number(++n);
        rezultat.append(kandidat);
    }
    return rezultat;
}

Skup Skup::izUpita(QSqlQuery& q)
{
    const QSqlRecord rec = q.record();
    QStringList imena;
    for (int i = 0; i < rec.count(); ++i)
        imena.append(rec.fieldName(i));
    QVector<QVector<QVariant>> redovi;
    while (q.next()) {
        QVector<QVariant> red(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            red[i] = q.value(i);
        redovi.append(std::move(red));
    }
    return Skup(imena, std::move(redovi));
}

int Skup::kolona(const QString& ime) const
{
    // The first match is returned, and the unique names allow only one.
    for (int i = 0; i < m_kolone.size(); ++i)
        if (m_kolone.at(i).compare(ime, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant Skup::vrednost(int red, const QString& ime) const
{
    return vrednost(red, kolona(ime));
}

QVariant Skup::vrednost(int red, int k) const
{
    // The bounds check also covers the cursor positions -1 and brojRedova() that prethodni and
    // sledeci can reach.
    if (red < 0 || red >= brojRedova() || k < 0 || k >= m_kolone.size())
        return QVariant();
    return m_redovi.at(red).at(k);
}

namespace {
bool jednako(const QVariant& a, const QVariant& b)
{
    // A null value equals only another null.
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    bool okA = false, okB = false;
    const double x = a.toDouble(&okA);
    const double y = b.toDouble(&okB);
    const auto brojcan = [](const QVariant& v) {
        const int t = v.typeId();
        return t == QMetaType::Int || t == QMetaType::UInt || t == QMetaType::LongLong
            || t == QMetaType::ULongLong || t == QMetaType::Double || t == QMetaType::Float
            || t == QMetaType::Short || t == QMetaType::UShort || t == QMetaType::Char
            || t == QMetaType::SChar || t == QMetaType::UChar || t == QMetaType::Long
            || t == QMetaType::ULong;
    };
    // Numeric comparison needs at least one side of a numeric type and both sides convertible: int
    // 5 equals "5.0", but the texts "5" and "5.0" are compared as text and differ.
    if ((brojcan(a) || brojcan(b)) && okA && okB)
        return x == y;
    return a.toString().compare(b.toString(), Qt::CaseInsensitive) == 0;
}
} // namespace

bool Skup::nadji(const QString& ime, const QVariant& v)
{
    const int k = kolona(ime);
    if (k < 0)
        return false;
    for (int i = 0; i < brojRedova(); ++i) {
        if (jednako(m_redovi.at(i).at(k), v)) {
            m_tekuci = i;
            return true;
        }
    }
    return false;
}

double Skup::zbir(const QString& ime) const
{
    const int k = kolona(ime);
    double s = 0;
    if (k < 0)
        return s;
    for (const auto& red : m_redovi)
        s += red.at(k).toDouble();
    return s;
}
