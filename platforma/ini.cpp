#include "platforma/ini.h"

#include "platforma/ceo_fajl.h"
#include "platforma/fajl_spolja.h"
#include "platforma/kodna_strana.h"

#include <QDir>
#include <algorithm>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

QString dekodiraj(const QByteArray& bajtovi)
{
    static const QByteArray bom("\xEF\xBB\xBF");
    if (bajtovi.startsWith(bom))
        return QString::fromUtf8(bajtovi.mid(bom.size()));
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString s = utf8(bajtovi);
    if (!utf8.hasError())
        return s;
    return KodnaStrana::izWindows1250(bajtovi);
}

// Notepad's "Unicode" without its mark: ASCII text in UTF-16 has every
// other byte zero, and only every other one.  A stray NUL, or a file of
// zeros left by a crash, is not that.
bool utf16BezOznake(const QByteArray& b)
{
    const qsizetype n = std::min<qsizetype>(b.size(), 64) & ~qsizetype(1);
    if (n < 4)
        return false;
    bool parniNule = true, neparniNule = true;
    for (qsizetype i = 0; i < n; ++i)
        if (b.at(i) != '\0')
            (i % 2 ? neparniNule : parniNule) = false;
    return parniNule != neparniNule;
}

// The lines of the text: CR LF, LF and a lone CR each end a line.
QStringList linije(const QString& tekst)
{
    QStringList l;
    qsizetype pocetak = 0;
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        const QChar c = tekst.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        l.append(tekst.mid(pocetak, i - pocetak));
        if (c == u'\r' && i + 1 < tekst.size() && tekst.at(i + 1) == u'\n')
            ++i;
        pocetak = i + 1;
    }
    if (pocetak < tekst.size())
        l.append(tekst.mid(pocetak));
    return l;
}

// The line end the file uses first ("\r\n" when it has none).
QString prviKrajReda(const QByteArray& b)
{
    const qsizetype i = b.indexOf('\r'), j = b.indexOf('\n');
    if (i < 0 && j < 0)
        return QStringLiteral("\r\n");
    if (i < 0 || (j >= 0 && j < i))
        return QStringLiteral("\n");
    return (i + 1 < b.size() && b.at(i + 1) == '\n') ? QStringLiteral("\r\n") : QStringLiteral("\r");
}

// NUL bytes among the blanks at either end of a line are dropped (padding
// some editors and crashed writes leave).  Returns false when a NUL is left
// between the line's text: a name or value with one in it is damaged, and
// reading past it would give a setting nobody wrote.
bool ocistiNule(QString& linija)
{
    const auto prazno = [](QChar c) { return c.isNull() || c.isSpace(); };
    qsizetype a = 0, b = linija.size();
    while (a < b && prazno(linija.at(a)))
        ++a;
    while (b > a && prazno(linija.at(b - 1)))
        --b;
    QString glava = linija.left(a), telo = linija.mid(a, b - a), rep = linija.mid(b);
    glava.remove(QChar(u'\0'));
    rep.remove(QChar(u'\0'));
    linija = glava + telo + rep;
    return !telo.contains(QChar(u'\0'));
}

// Section and key names are matched after trimming and case folding.
QString ime(const QString& s) { return s.trimmed().toCaseFolded(); }

// "[name]" -> name; an empty string when the line is no section header.
QString zaglavlje(const QString& linija)
{
    const QString t = linija.trimmed();
    if (!t.startsWith(u'['))
        return QString();
    const qsizetype kraj = t.indexOf(u']');
    return kraj < 0 ? QString() : t.mid(1, kraj - 1).trimmed();
}

bool jeKomentar(const QString& linija)
{
    const QString t = linija.trimmed();
    return t.startsWith(u';') || t.startsWith(u'#');
}

// Position of the "=" of a key line, or -1 (comments, text without "=",
// a line with no name before "=").
qsizetype znakJednako(const QString& linija)
{
    if (jeKomentar(linija))
        return -1;
    const qsizetype i = linija.indexOf(u'=');
    return (i > 0 && !linija.left(i).trimmed().isEmpty()) ? i : -1;
}

} // namespace

IniFajl::IniFajl(const QString& putanja)
    : m_putanja(putanja)
{
    QFile f(putanja);
    if (!f.exists()) {
        // A new file: CR LF, which Notepad and the other Windows tools that
        // still open this file read without trouble.
        m_krajReda = QStringLiteral("\r\n");
        return;
    }
    // Saving over a file we could not read would lose its settings.
    const auto necitljiv = [this](const QString& razlog) {
        m_greskaCitanja = razlog;
        m_krajReda = QStringLiteral("\r\n");
    };
    if (!f.open(QIODevice::ReadOnly)) {
        necitljiv(f.errorString());
        return;
    }
    f.close();
    QString razlog;
    const std::optional<QByteArray> procitano = FajlSpolja::procitaj(putanja, FajlSpolja::NAJVISE, &razlog);
    if (!procitano) {
        necitljiv(razlog);
        return;
    }
    const QByteArray& bajtovi = *procitano;
    // Notepad's "Unicode": read as UTF-8 it would give no setting at all.
    if (bajtovi.startsWith("\xFF\xFE") || bajtovi.startsWith("\xFE\xFF") || utf16BezOznake(bajtovi)) {
        necitljiv(QStringLiteral("zapisan je kao UTF-16; program čita UTF-8 ili Windows-1250"));
        return;
    }

    QStringList procitane = linije(dekodiraj(bajtovi));
    for (qsizetype i = 0; i < procitane.size(); ++i) {
        if (!ocistiNule(procitane[i]) && !jeKomentar(procitane.at(i))) {
            necitljiv(QStringLiteral("red %1 ima bajt NUL usred teksta; datoteka je oštećena").arg(i + 1));
            return;
        }
    }
    m_postoji = true;
    // The file's own line ends are kept: those of its first line decide.
    m_krajReda = prviKrajReda(bajtovi);
    m_linije = procitane;
    indeksiraj();
}

void IniFajl::indeksiraj()
{
    m_sekcije.clear();
    m_redSekcija.clear();
    Sekcija* tekuca = nullptr;   // null before the first header and in repeated sections
    for (int i = 0; i < m_linije.size(); ++i) {
        const QString& linija = m_linije.at(i);
        const QString naziv = zaglavlje(linija);
        if (!naziv.isEmpty()) {
            const QString kljuc = ime(naziv);
            if (m_sekcije.contains(kljuc)) {
                tekuca = nullptr;   // a repeated section is never read
            } else {
                tekuca = &m_sekcije[kljuc];
                tekuca->ime = naziv;
                tekuca->zaglavlje = i;
                tekuca->poslednjiKljuc = i;
                m_redSekcija.append(kljuc);
            }
            continue;
        }
        const qsizetype jednako = znakJednako(linija);
        if (!tekuca || jednako < 0)
            continue;
        tekuca->poslednjiKljuc = i;
        const QString kljuc = ime(linija.left(jednako));
        if (!tekuca->kljucevi.contains(kljuc))
            tekuca->kljucevi.insert(kljuc, i);
    }
}

const IniFajl::Sekcija* IniFajl::nadji(const QString& sekcija) const
{
    const auto it = m_sekcije.constFind(ime(sekcija));
    return it == m_sekcije.constEnd() ? nullptr : &it.value();
}

QString IniFajl::procitaj(const QString& sekcija, const QString& kljuc,
                          const QString& podrazumevano) const
{
    const Sekcija* s = nadji(sekcija);
    if (!s)
        return podrazumevano;
    const auto it = s->kljucevi.constFind(ime(kljuc));
    if (it == s->kljucevi.constEnd())
        return podrazumevano;
    const QString& linija = m_linije.at(it.value());
    return linija.mid(znakJednako(linija) + 1).trimmed();
}

void IniFajl::upisi(const QString& sekcija, const QString& kljuc, const QString& vrednost)
{
    QString v = vrednost;
    v.replace(u'\r', u' ').replace(u'\n', u' ').replace(QChar(u'\0'), u' ');

    const Sekcija* s = nadji(sekcija);
    if (s) {
        const auto it = s->kljucevi.constFind(ime(kljuc));
        if (it != s->kljucevi.constEnd()) {
            // Same line, same spelling and spacing up to the value.
            QString& linija = m_linije[it.value()];
            qsizetype pocetak = znakJednako(linija) + 1;
            while (pocetak < linija.size() && linija.at(pocetak).isSpace())
                ++pocetak;
            linija = linija.left(pocetak) + v;
            return;
        }
        m_linije.insert(s->poslednjiKljuc + 1, kljuc.trimmed() + u'=' + v);
    } else {
        m_linije.append(u'[' + sekcija.trimmed() + u']');
        m_linije.append(kljuc.trimmed() + u'=' + v);
    }
    indeksiraj();
}

bool IniFajl::sacuvaj(QString* greska)
{
    auto neuspeh = [&](const QString& zasto) {
        if (greska)
            *greska = QStringLiteral("Ne mogu da sačuvam %1: %2").arg(m_putanja, zasto);
        return false;
    };
    if (!m_greskaCitanja.isEmpty())
        return neuspeh(QStringLiteral("fajl nije mogao da se pročita (%1)").arg(m_greskaCitanja));

    QDir().mkpath(QFileInfo(m_putanja).absolutePath());
    QByteArray bajtovi;
    for (const QString& linija : std::as_const(m_linije)) {
        bajtovi += linija.toUtf8();
        bajtovi += m_krajReda.toLatin1();
    }
    // The file holds the database password: only its owner may read it.
    // Whole on the disk or not at all: a full disk keeps the old file.
    CeoFajl::Opcije o;
    o.dozvole = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QString razlog;
    if (!CeoFajl::upisi(m_putanja, bajtovi, &razlog, o))
        return neuspeh(razlog);
    m_postoji = true;
    return true;
}

QStringList IniFajl::sekcije() const
{
    QStringList imena;
    imena.reserve(m_redSekcija.size());
    for (const QString& k : m_redSekcija)
        imena.append(m_sekcije.value(k).ime);
    return imena;
}

bool IniFajl::imaSekciju(const QString& sekcija) const
{
    return nadji(sekcija) != nullptr;
}
