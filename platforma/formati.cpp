#include "platforma/formati.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Formati {

namespace {

// A number as at most 15 significant decimal digits, written out in full:
// integer digits ("0" when there are none) and fraction digits.
struct Decimale {
    bool negativan = false;
    QByteArray cele;
    QByteArray razlomak;
};

Decimale rastavi(double v)
{
    Decimale d;
    d.negativan = std::signbit(v);
    // to_chars ignores the C locale; 14 digits after the first make 15.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v),
                                 std::chars_format::scientific, 14);
    const QByteArray tekst(buf, r.ptr - buf);          // "d.ddddddddddddddde+XX"
    const qsizetype e = tekst.indexOf('e');
    QByteArray cifre = tekst.left(1) + tekst.mid(2, e - 2);
    const int eksponent = tekst.mid(e + 1).toInt();
    while (cifre.size() > 1 && cifre.endsWith('0'))
        cifre.chop(1);
    if (cifre == "0") {
        d.cele = "0";
        return d;
    }
    const int tacka = eksponent + 1;                   // digits before the point
    if (tacka <= 0) {
        d.cele = "0";
        d.razlomak = QByteArray(-tacka, '0') + cifre;
    } else if (tacka >= cifre.size()) {
        d.cele = cifre + QByteArray(tacka - cifre.size(), '0');
    } else {
        d.cele = cifre.left(tacka);
        d.razlomak = cifre.mid(tacka);
    }
    return d;
}

// Keeps `mesta` fraction digits, a half and more going away from zero.
// This works on the 15-digit decimal text, not on the binary value, so
// 1.005 -> 1.01 and 0.125 -> 0.13, as the price lists print them.
void zaokruzi(Decimale& d, int mesta)
{
    if (d.razlomak.size() <= mesta)
        return;
    const bool nagore = d.razlomak.at(mesta) >= '5';
    d.razlomak.truncate(mesta);
    if (!nagore)
        return;
    QByteArray sve = d.cele + d.razlomak;
    qsizetype i = sve.size() - 1;
    for (; i >= 0 && sve.at(i) == '9'; --i)
        sve[i] = '0';
    if (i < 0)
        sve.prepend('1');
    else
        sve[i] = static_cast<char>(sve.at(i) + 1);
    d.cele = sve.left(sve.size() - mesta);
    d.razlomak = sve.right(mesta);
}

QByteArray grupisi(const QByteArray& cele)
{
    QByteArray s;
    for (qsizetype i = 0; i < cele.size(); ++i) {
        if (i > 0 && (cele.size() - i) % 3 == 0)
            s += ',';
        s += cele.at(i);
    }
    return s;
}

// najviseDecimala < 0: every digit of the 15 significant ones.
QString oblikuj(double v, bool saGrupama, int najmanjeDecimala, int najviseDecimala)
{
    if (std::isnan(v))
        return QStringLiteral("NaN");
    if (std::isinf(v))
        return v < 0 ? QStringLiteral("-Inf") : QStringLiteral("Inf");
    Decimale d = rastavi(v);
    if (najviseDecimala >= 0)
        zaokruzi(d, najviseDecimala);
    while (d.razlomak.size() > najmanjeDecimala && d.razlomak.endsWith('0'))
        d.razlomak.chop(1);
    if (d.razlomak.size() < najmanjeDecimala)
        d.razlomak.append(QByteArray(najmanjeDecimala - d.razlomak.size(), '0'));

    const bool nula = d.cele == "0" && d.razlomak.count('0') == d.razlomak.size();
    QByteArray s = (d.negativan && !nula) ? QByteArray("-") : QByteArray();
    s += saGrupama ? grupisi(d.cele) : d.cele;
    if (!d.razlomak.isEmpty())
        s += '.' + d.razlomak;
    return QString::fromLatin1(s);
}

} // namespace

QString opsti(double v) { return oblikuj(v, false, 0, -1); }
QString dveDecimale(double v) { return oblikuj(v, true, 2, 2); }
QString doTriDecimale(double v) { return oblikuj(v, true, 0, 3); }

std::optional<qint64> uParePoGranici(double dinari)
{
    const double pare = std::nearbyint(dinari * 100.0);
    // NaN fails both comparisons; 2^53 is exact in a double.
    if (!(std::fabs(pare) <= static_cast<double>(NAJVISE_PARA)))
        return std::nullopt;
    return static_cast<qint64>(pare);
}

qint64 uPare(double dinari)
{
    if (const std::optional<qint64> p = uParePoGranici(dinari))
        return *p;
    qWarning("Quelmari: iznos %s din. je izvan granica koje program vodi u parama", qPrintable(opsti(dinari)));
    return std::signbit(dinari) && !std::isnan(dinari) ? -NAJVISE_PARA : NAJVISE_PARA;
}

double izPara(qint64 pare) { return static_cast<double>(pare) / 100.0; }

// QDate/QTime::toString with a format string use the C locale for names; our
// formats hold only digits, so the result is the same everywhere.
QString datum(const QDate& d) { return d.toString(u"dd.MM.yyyy"); }
QString vreme(const QTime& t) { return t.toString(u"HH:mm:ss"); }
QString datumVreme(const QDateTime& dt) { return dt.toString(u"dd.MM.yyyy HH:mm:ss"); }
QString sqlDatum(const QDate& d) { return d.toString(u"yyyy-MM-dd"); }

QString vrednost(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return opsti(v.toDouble());
    case QMetaType::QDate:
        return datum(v.toDate());
    case QMetaType::QTime:
        return vreme(v.toTime());
    case QMetaType::QDateTime:
        return datumVreme(v.toDateTime());
    default:
        return v.toString();
    }
}

double broj(const QString& tekst, bool* ok)
{
    static const QRegularExpression oblik(
        QStringLiteral("^[+-]?([0-9]{1,3}(,[0-9]{3})+|[0-9]*)(\\.[0-9]*)?$"));
    const QString t = tekst.trimmed();
    bool uspeh = oblik.match(t).hasMatch()
                 && std::any_of(t.cbegin(), t.cend(), [](QChar c) { return c.isDigit(); });
    double v = 0.0;
    if (uspeh) {
        // QString::toDouble always reads the C form, whatever the locale.
        v = QString(t).remove(u',').toDouble(&uspeh);
        if (!uspeh)
            v = 0.0;
    }
    if (ok)
        *ok = uspeh;
    return v;
}

QString zaKolonu(const QString& tekst, int znakova)
{
    if (tekst.size() <= znakova)            // UTF-16 units never count fewer than code points
        return tekst;
    QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, tekst);
    qsizetype kraj = 0;
    int ima = 0;
    for (qsizetype p = f.toNextBoundary(); p > 0; p = f.toNextBoundary()) {
        // Code points of the grapheme from `kraj` to `p`.
        const int tacaka = int(QStringView(tekst).mid(kraj, p - kraj).toUcs4().size());
        if (ima + tacaka > znakova)
            break;
        ima += tacaka;
        kraj = p;
    }
    return tekst.left(kraj);
}

QString zaPretragu(const QString& tekst)
{
    QString r;
    const QString rastavljen = tekst.normalized(QString::NormalizationForm_D);
    r.reserve(rastavljen.size());
    for (const QChar c : rastavljen) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        // The stroke of đ is part of the letter, not a mark.
        if (c == QChar(0x0111) || c == QChar(0x0110))
            r += u'd';
        else
            r += c.toCaseFolded();
    }
    // Đ typed without its letter is usually spelled "dj" ("djordje"): both
    // sides fold it to the same "d", so "dj", "d" and "đ" all find it.
    r.replace(QStringLiteral("dj"), QStringLiteral("d"));
    return r;
}

bool sadrzi(const QString& tekst, const QString& trazeno)
{
    return zaPretragu(tekst).contains(zaPretragu(trazeno.trimmed()));
}

} // namespace Formati
