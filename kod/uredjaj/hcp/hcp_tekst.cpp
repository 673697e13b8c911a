/*
 * Collects the lines of a non-fiscal HCP text, each fitted to one width, and wraps them in the
 * NEFISKALNI_TEKST file. red pads or cuts and then escapes, prazan and crta fill the width, and
 * redBezDopune only cuts. bajtovi adds the header lines, the chosen closing line and the end tag,
 * and dokument does all of it in one call.
 */
#include "kod/uredjaj/hcp/hcp_tekst.h"

#include "kod/uredjaj/zajednicko/uredjaj_fajl.h"

int HcpTekst::sirinaZa(const QString& nefiskalni)
{
    // The setting is compared as a whole text, so " 0" matches nothing here and gets SIRINA.
    if (nefiskalni == QLatin1String("0"))
        return 31;
    if (nefiskalni == QLatin1String("2"))
        return 19;
    // "1" and "4"; a value the settings do not know gets the same width,
    // so its text still prints readably.
    return SIRINA;
}

HcpTekst::HcpTekst(int sirina)
    : m_sirina(sirina)
{
}

HcpTekst& HcpTekst::red(const QString& tekst)
{
    m_redovi << UredjajFajl::xml(UredjajFajl::poravnaj(tekst, m_sirina));
    return *this;
}

HcpTekst& HcpTekst::prazan()
{
    // Blanks and underscores need no escaping, so these lines go in as built.
    m_redovi << QString(m_sirina, u' ');
    return *this;
}

HcpTekst& HcpTekst::crta()
{
    m_redovi << QString(m_sirina, u'_');
    return *this;
}

HcpTekst& HcpTekst::redBezDopune(const QString& tekst)
{
    m_redovi << UredjajFajl::xml(UredjajFajl::skrati(tekst, m_sirina));
    return *this;
}

QByteArray HcpTekst::bajtovi(HcpZatvaranje zatvaranje) const
{
    QString kraj;
    switch (zatvaranje) {
    case HcpZatvaranje::Navodnik: kraj = QStringLiteral("\"/>"); break;
    // At width 33 the closing line is `"/>` followed by 30 blanks.
    case HcpZatvaranje::NavodnikDopunjen: kraj = UredjajFajl::poravnaj(QStringLiteral("\"/>"), m_sirina); break;
    case HcpZatvaranje::Tacka: kraj = QStringLiteral(".\"/>"); break;
    }
    QStringList sve{
        UredjajFajl::XmlZaglavlje,
        QStringLiteral("<NEFISKALNI_TEKST>"),
        QStringLiteral("<DATA TXT=\""),
    };
    sve += m_redovi;
    sve << kraj << QStringLiteral("</NEFISKALNI_TEKST>");
    return UredjajFajl::linije(sve);
}

QByteArray HcpTekst::dokument(const QStringList& redovi, int sirina, HcpZatvaranje zatvaranje)
{
    HcpTekst t(sirina);
    for (const QString& r : redovi)
        t.red(r);
    return t.bajtovi(zatvaranje);
}
