// The article buttons: number ↔ card, group and place ↔ geometry, loading
// (ordered, pages built when first shown), pictures, and the definition
// modes that assign articles, pictures and group names.

#include "kod/baza/baza.h"
#include "kod/ekrani/sala/paneli/dugmad_artikala.h"
#include "platforma/ekran/poruke.h"
#include "platforma/putanje.h"
#include "podrska/testbaza.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using DugmadMapa::Karta;

// Qt Test fixture for the article buttons. Every test shares one test database and one temporary
// root folder, both set up in initTestCase, and init empties them before each test, so no test
// depends on rows or pictures left by another.
class TstDugmad : public QObject {
    Q_OBJECT
    QSqlDatabase db;
    // Root of the paths that Putanje maps; button pictures are written beneath it, so they never
    // touch a real folder.
    QTemporaryDir koren;

    // Inserts an article with a fixed price of 100. Aktivan defaults to 1, and the tests pass 2 to
    // get an article that button assignment refuses as deleted.
    void artikal(int rbr, const QString& naziv, int aktivan = 1)
    {
        Baza::izvrsi(db, QStringLiteral("INSERT INTO artikli (rbr, Naziv, Aktivan, MPCena) VALUES (:R, :N, :A, 100)"),
                     {{"R", rbr}, {"N", naziv}, {"A", aktivan}});
    }
    // Writes a 40×30 PNG of a single colour to the path DugmadMapa gives for the button, creating
    // missing folders first, so the widget finds a real picture. Returns that path.
    QString slika(int dugme, const QColor& boja)
    {
        const QString fajl = DugmadMapa::slikaDugmeta(dugme);
        QDir().mkpath(QFileInfo(fajl).absolutePath());
        QImage i(40, 30, QImage::Format_ARGB32);
        i.fill(boja);
        i.save(fajl, "PNG");
        return fajl;
    }
    // Reads the caption stored for a button number. If the button has no row, the QVariant is
    // invalid and the result is an empty string.
    QString natpisUBazi(int dugme)
    {
        return Baza::vrednost(db, QStringLiteral("SELECT Dugme FROM dugme WHERE rbr = :R"), {{"R", dugme}}).toString();
    }

private slots:
    // Opens the test database and points Putanje at the temporary root before any test runs,
    // because picture paths are resolved through it.
    void initTestCase()
    {
        db = TestBaza::otvori();
        QVERIFY(koren.isValid());
        Putanje::postaviKoren(koren.path());
    }

    // Clears the four tables that buttons and groups read, and removes the mapped images folder,
    // so each test sees no buttons, articles, group names or pictures.
    void init()
    {
        for (const char* t : {"dugme", "artikli", "pice", "hrana"})
            Baza::izvrsi(db, QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        QDir(Putanje::mapirajFolder(QStringLiteral("C:\\Quelmari\\IMAGES\\"))).removeRecursively();
    }

    // Each row gives a button number and the place expected for it. The table implies 35 buttons
    // per group and 24 groups per card: drinks are 1..840 and food is 841..1680. For example, 882
    // = 840 + 35 + 7 gives food group 2, slot 7. A karta of -1 marks a number with no place.
    void mapa_data()
    {
        QTest::addColumn<int>("dugme");
        QTest::addColumn<int>("karta");
        QTest::addColumn<int>("grupa");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QRect>("geometrija");
        // Slots run down columns of five. Slots 1..5 share x = 6 with y = 4, 72, 140, 208 and 276,
        // and slot 6 starts the next column at x = 112.
        QTest::newRow("prvo") << 1 << 0 << 1 << 1 << QRect(6, 4, 100, 55);
        QTest::newRow("dno prve kolone") << 5 << 0 << 1 << 5 << QRect(6, 276, 100, 55);
        QTest::newRow("vrh druge kolone") << 6 << 0 << 1 << 6 << QRect(112, 4, 100, 55);
        QTest::newRow("peta kolona") << 23 << 0 << 1 << 23 << QRect(429, 140, 100, 55);
        QTest::newRow("poslednje u grupi") << 35 << 0 << 1 << 35 << QRect(642, 276, 100, 55);
        QTest::newRow("pica 2, prvo") << 36 << 0 << 2 << 1 << QRect(6, 4, 100, 55);
        QTest::newRow("pica 2, drugo") << 37 << 0 << 2 << 2 << QRect(6, 72, 100, 55);
        QTest::newRow("pica 10") << 316 << 0 << 10 << 1 << QRect(6, 4, 100, 55);
        QTest::newRow("pica 24, poslednje") << 840 << 0 << 24 << 35 << QRect(642, 276, 100, 55);
        QTest::newRow("hrana 1, prvo") << 841 << 1 << 1 << 1 << QRect(6, 4, 100, 55);
        QTest::newRow("hrana 2, sedmo") << 882 << 1 << 2 << 7 << QRect(112, 72, 100, 55);
        QTest::newRow("hrana 24, poslednje") << 1680 << 1 << 24 << 35 << QRect(642, 276, 100, 55);
        // Buttons 0 and 1681 lie outside 1..1680, so mesto must return no value.
        QTest::newRow("nula") << 0 << -1 << 0 << 0 << QRect();
        QTest::newRow("posle poslednjeg") << 1681 << -1 << 0 << 0 << QRect();
    }
    // Checks the mapping both ways (number → place → number), the pixel rectangle of the slot, and
    // the widget name derived from the number.
    void mapa()
    {
        QFETCH(int, dugme);
        QFETCH(int, karta);
        QFETCH(int, grupa);
        QFETCH(int, slot);
        QFETCH(QRect, geometrija);
        const auto m = DugmadMapa::mesto(dugme);
        QCOMPARE(m.has_value(), karta >= 0);
        // With no place, slot is 0 in the table, so this checks that geometry returns an empty
        // rectangle for slot 0.
        if (!m) {
            QCOMPARE(DugmadMapa::geometrija(slot), QRect());
            return;
        }
        QCOMPARE(int(m->karta), karta);
        QCOMPARE(m->grupa, grupa);
        QCOMPARE(m->slot, slot);
        QCOMPARE(DugmadMapa::dugme(*m), dugme);
        QCOMPARE(DugmadMapa::geometrija(m->slot), geometrija);
        QCOMPARE(DugmadMapa::imeDugmeta(dugme), QStringLiteral("SpeedButton%1").arg(dugme));
    }

    // Every button has one place and no two places overlap.
    void mapaCela()
    {
        // Places are gathered as "card/group/slot" strings. A set smaller than BROJ_DUGMADI would
        // mean two numbers share a place.
        QSet<QString> mesta;
        for (int n = 1; n <= DugmadMapa::BROJ_DUGMADI; ++n) {
            const auto m = DugmadMapa::mesto(n);
            QVERIFY(m);
            QCOMPARE(DugmadMapa::dugme(*m), n);
            mesta.insert(QStringLiteral("%1/%2/%3").arg(int(m->karta)).arg(m->grupa).arg(m->slot));
        }
        QCOMPARE(mesta.size(), DugmadMapa::BROJ_DUGMADI);
        const QSize strana = DugmadMapa::velicinaStrane();
        // Checks every pair of slot rectangles once (b > a): each slot lies inside the page size,
        // and no two slots overlap.
        for (int a = 1; a <= DugmadMapa::PO_GRUPI; ++a) {
            QVERIFY(QRect(QPoint(0, 0), strana).contains(DugmadMapa::geometrija(a)));
            for (int b = a + 1; b <= DugmadMapa::PO_GRUPI; ++b)
                QVERIFY(!DugmadMapa::geometrija(a).intersects(DugmadMapa::geometrija(b)));
        }
        // Group 25 and slot 36 are each one past the last, and dugme answers 0 for them instead of
        // a number.
        QCOMPARE(DugmadMapa::dugme(Karta::Pice, 25, 1), 0);
        QCOMPARE(DugmadMapa::dugme(Karta::Hrana, 1, 36), 0);
    }

    // Top-left corner of the group-name panel for a given group number. Group 10's point, (630,
    // 80), is also the one imeGrupe expects on screen.
    void panelGrupe_data()
    {
        QTest::addColumn<int>("grupa");
        QTest::addColumn<QPoint>("mesto");
        QTest::newRow("1") << 1 << QPoint(370, 10);
        QTest::newRow("4") << 4 << QPoint(370, 250);
        QTest::newRow("5") << 5 << QPoint(510, 10);
        QTest::newRow("10") << 10 << QPoint(630, 80);
        QTest::newRow("15") << 15 << QPoint(750, 150);
        QTest::newRow("17") << 17 << QPoint(590, 10);
        QTest::newRow("24") << 24 << QPoint(700, 250);
    }
    void panelGrupe()
    {
        QFETCH(int, grupa);
        QFETCH(QPoint, mesto);
        QCOMPARE(DugmadMapa::mestoPanelaGrupe(grupa), mesto);
    }

    // The definition page's mode buttons, each acting only in its modes.
    void rezimi_data()
    {
        // Each character of koraci is one mode-button press, applied in order after entering
        // definition mode.
        QTest::addColumn<QString>("koraci");     // p: "Poništi dug.", u: "Ubaci sliku", s: "Skloni sliku"
        QTest::addColumn<int>("dugmeUnos");
        QTest::addColumn<int>("slikaUbaci");
        QTest::addColumn<QString>("naziv");
        QTest::addColumn<QString>("uputstvo");
        const QString stalno = QStringLiteral("Dupli klik na polje da ubacite artikal ili proizvod za prodaju");
        // A single clearing press sets dugmeUnos to 2. Pressing it again (the next row) switches
        // the mode off and restores the standing instruction.
        QTest::newRow("ponisti") << "p" << 2 << 0 << "Poništi dugme" << "Dupli klik na dugme da se poništi";
        QTest::newRow("ponisti dvaput") << "pp" << 1 << 0 << "" << stalno;
        QTest::newRow("ubaci") << "u" << 1 << 1 << "Ubaci sliku" << "Levi klik na polje, izaberite sliku, Open";
        QTest::newRow("ubaci dvaput") << "uu" << 1 << 0 << "" << stalno;
        QTest::newRow("ponisti pa ubaci") << "pu" << 1 << 1 << "Ubaci sliku" << "Levi klik na polje, izaberite sliku, Open";
        QTest::newRow("skloni") << "s" << 1 << 2 << "Skini sliku" << "Levi klik na polje da uklonite sliku";
        QTest::newRow("ubaci pa skloni") << "us" << 1 << 2 << "Skini sliku" << "Levi klik na polje da uklonite sliku";
        QTest::newRow("skloni dvaput") << "ss" << 1 << 0 << "" << stalno;
        // In picture-removal mode, a later insert press changes nothing, so the removal state
        // stays.
        QTest::newRow("skloni pa ubaci ne radi") << "su" << 1 << 2 << "Skini sliku" << "Levi klik na polje da uklonite sliku";
    }
    // Replays the presses on a fresh RezimDugmadi, then checks the resulting mode fields. After
    // that it checks that prodaja resets both mode numbers to 0, whatever mode was active.
    void rezimi()
    {
        QFETCH(QString, koraci);
        QFETCH(int, dugmeUnos);
        QFETCH(int, slikaUbaci);
        QFETCH(QString, naziv);
        QFETCH(QString, uputstvo);
        RezimDugmadi r;
        r.definisanje();
        for (QChar c : koraci) {
            if (c == u'p')
                r.ponistiDugme();
            else if (c == u'u')
                r.ubaciSliku();
            else
                r.skloniSliku();
        }
        QCOMPARE(r.dugmeUnos, dugmeUnos);
        QCOMPARE(r.slikaUbaci, slikaUbaci);
        QCOMPARE(r.naziv, naziv);
        QCOMPARE(r.uputstvo, uputstvo);
        r.prodaja();
        QCOMPARE(r.dugmeUnos, 0);
        QCOMPARE(r.slikaUbaci, 0);
    }

    // Rows in whatever order the server keeps them come back by number;
    // numbers that name no button are skipped.
    void ucitavanjePoRedu()
    {
        // Rows are inserted out of order. Numbers 0 and 2000 name no button, and :R is bound
        // twice, so each row's article code equals its number.
        for (int n : {1680, 3, 0, 1, 2000, 2})
            Baza::izvrsi(db, QStringLiteral("INSERT INTO dugme (rbr, Dugme, SifraArtikla) VALUES (:R, :D, :R)"),
                         {{"R", n}, {"D", QStringLiteral("D%1").arg(n)}});
        // ucitaj returns the rows sorted by button number and without 0 and 2000. The last row,
        // 1680, keeps its caption and article code.
        const QVector<DugmadPosao::Dugme> d = DugmadPosao::ucitaj(db);
        QList<int> brojevi;
        for (const auto& x : d)
            brojevi << x.rbr;
        QCOMPARE(brojevi, (QList<int>{1, 2, 3, 1680}));
        QCOMPARE(d.last().natpis, QStringLiteral("D1680"));
        QCOMPARE(d.last().sifraArtikla, 1680);
    }

    // Assigning: a name over 17 characters is cut, not refused; a deleted
    // article is refused; a button without its row gets one.
    void dodela_data()
    {
        // natpis is the caption expected after assignment. A null natpis means the assignment must
        // be refused.
        QTest::addColumn<QString>("naziv");
        QTest::addColumn<int>("aktivan");
        QTest::addColumn<bool>("imaRed");
        QTest::addColumn<QString>("natpis");
        QTest::newRow("kratko") << "Pivo" << 1 << true << "Pivo";
        QTest::newRow("17 znakova") << "Kisela voda 0.25l" << 1 << true << "Kisela voda 0.25l";
        // A 29-character name is stored as its first 17 characters.
        QTest::newRow("duze od 17") << "Čokoladni sufle sa sladoledom" << 1 << true << "Čokoladni sufle s";
        // Button 40 has no dugme row in this case, yet assignment still succeeds and the check
        // below finds exactly one row linking it to article 7.
        QTest::newRow("nema reda") << "Sok" << 1 << false << "Sok";
        QTest::newRow("obrisan") << "Staro" << 2 << true << QString();
    }
    // Assigns article 7 to button 40 and checks both the returned result and what was stored.
    void dodela()
    {
        QFETCH(QString, naziv);
        QFETCH(int, aktivan);
        QFETCH(bool, imaRed);
        QFETCH(QString, natpis);
        artikal(7, naziv, aktivan);
        if (imaRed)
            Baza::izvrsi(db, QStringLiteral("INSERT INTO dugme (rbr, Dugme, SifraArtikla) VALUES (40, 'Prazno', 0)"));
        const DugmadPosao::Upis d = DugmadPosao::dodeli(db, 40, 7);
        QCOMPARE(d.ishod.ok, !natpis.isNull());
        QCOMPARE(d.natpis, natpis);
        if (d.ishod.ok) {
            QCOMPARE(natpisUBazi(40), natpis);
            QCOMPARE(Baza::vrednost(db, "SELECT COUNT(*) FROM dugme WHERE rbr = 40 AND SifraArtikla = 7").toInt(), 1);
        } else {
            QVERIFY(d.ishod.odbijeno);
            QCOMPARE(d.ishod.poruka, QStringLiteral("Artikal je obrisan ne mozete ga definisati u polju za prodaju"));
            QCOMPARE(natpisUBazi(40), QStringLiteral("Prazno"));
        }
    }

    // Group names for a card come back as a list of 24 entries indexed by group number minus one.
    // Broj 30 is outside that range and does not appear; groups with no row give an empty string.
    void grupe()
    {
        Baza::izvrsi(db, QStringLiteral("INSERT INTO pice (Broj, Pice) VALUES (2, 'Piva'), (1, 'Kafe'), (30, 'x')"));
        QStringList g = DugmadPosao::grupe(db, Karta::Pice);
        QCOMPARE(g.size(), 24);
        QCOMPARE(g[0], QStringLiteral("Kafe"));
        QCOMPARE(g[1], QStringLiteral("Piva"));
        QCOMPARE(g[2], QString());
        // Renaming cuts the name to 17 characters, as captions are cut, and returns the stored
        // text.
        QCOMPARE(DugmadPosao::preimenujGrupu(db, Karta::Pice, 2, QStringLiteral("Piva domaća i strana")).natpis,
                 QStringLiteral("Piva domaća i str"));
        QCOMPARE(DugmadPosao::preimenujGrupu(db, Karta::Hrana, 5, QString("")).natpis, QString(""));
        QCOMPARE(DugmadPosao::grupe(db, Karta::Pice)[1], QStringLiteral("Piva domaća i str"));
        QCOMPARE(Baza::vrednost(db, "SELECT Hrana FROM hrana WHERE Broj = 5").toString(), QString(""));
        QCOMPARE(DugmadPosao::grupe(db, Karta::Hrana)[4], QString(""));
    }

    // Start-up reads the captions only; a page and its pictures are built
    // when it is first shown.
    void lenjoUcitavanje()
    {
        Baza::izvrsi(db, QStringLiteral("INSERT INTO dugme (rbr, Dugme, SifraArtikla) VALUES (37, 'Jelen', 5), (1, 'Kafa', 4),"
                                        " (842, 'Supa', 6)"));
        Baza::izvrsi(db, QStringLiteral("INSERT INTO pice (Broj, Pice) VALUES (2, 'Piva')"));
        slika(37, Qt::red);
        // Loads three buttons. Button 37 is drinks group 2, slot 2, and has a red picture; button
        // 842 is on the food card.
        DugmadArtikala w;
        w.resize(1000, 700);
        w.ucitaj(db);
        // After ucitaj and before show, captions and articles can be read by number, but no page,
        // and so no button widget, exists yet.
        QVERIFY(!w.stranaIzgradjena(Karta::Pice, 1));
        QVERIFY(!w.findChild<QToolButton*>(QStringLiteral("SpeedButton1")));
        QCOMPARE(w.natpisDugmeta(37), QStringLiteral("Jelen"));
        QCOMPARE(w.artikalDugmeta(37), 5);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Showing the widget builds only the current page, drinks group 1, which adds 35 buttons.
        QVERIFY(w.stranaIzgradjena(Karta::Pice, 1));
        QVERIFY(!w.stranaIzgradjena(Karta::Pice, 2));
        QCOMPARE(w.findChild<QToolButton*>(QStringLiteral("SpeedButton1"))->text(), QStringLiteral("Kafa"));
        QCOMPARE(w.findChildren<QToolButton*>().size(), 35);

        // Opening drinks group 2 builds its page: there are now 70 buttons, the title takes the
        // group's name, and button 37 gets its picture. The food card stays unbuilt.
        w.grupaWidget(Karta::Pice, 2)->click();
        QVERIFY(w.stranaIzgradjena(Karta::Pice, 2));
        QCOMPARE(w.naslov(Karta::Pice), QStringLiteral("Karta pica - Piva"));
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("Label27"))->text(), QStringLiteral("Karta pica - Piva"));
        QToolButton* b = w.findChild<QToolButton*>(QStringLiteral("SpeedButton37"));
        QVERIFY(b);
        QCOMPARE(b->text(), QStringLiteral("Jelen"));
        QVERIFY(w.imaSliku(37));
        QVERIFY(!w.imaSliku(36));
        // Checks the lower bound only, so a layout may make buttons larger.
        QVERIFY(b->width() >= 100 && b->height() >= 55);   // touch sized
        QVERIFY(!w.stranaIzgradjena(Karta::Hrana, 1));
        QCOMPARE(w.findChildren<QToolButton*>().size(), 70);

        // a second load refreshes the built pages only
        Baza::izvrsi(db, QStringLiteral("UPDATE dugme SET Dugme = 'Jelen 0.5' WHERE rbr = 37"));
        // Reloading updates the caption on the same widget pointer b that was fetched before, and
        // builds no new pages, so the count stays at 70.
        w.ucitaj(db);
        QCOMPARE(b->text(), QStringLiteral("Jelen 0.5"));
        QCOMPARE(w.findChildren<QToolButton*>().size(), 70);
    }

    void prodajaIDefinisanje()
    {
        // Article 6's name is over 17 characters, so its caption must come out cut.
        artikal(4, QStringLiteral("Espresso"));
        artikal(5, QStringLiteral("Kapucino"));
        artikal(6, QStringLiteral("Čaj od nane sa medom"));
        Baza::izvrsi(db, QStringLiteral("INSERT INTO dugme (rbr, Dugme, SifraArtikla) VALUES (1, 'Kafa', 4), (2, '', 0), (3, '', 0)"));
        DugmadArtikala w;
        w.resize(1000, 700);
        w.ucitaj(db);
        w.show();
        // artikalIzabran carries the button number and then the article code. dodelaZatrazena
        // carries the button number.
        QSignalSpy izabran(&w, &DugmadArtikala::artikalIzabran);
        QSignalSpy dodela(&w, &DugmadArtikala::dodelaZatrazena);
        QToolButton* b1 = w.dugmeWidget(1);
        QTest::mouseClick(b1, Qt::LeftButton);
        QCOMPARE(izabran.size(), 1);
        QCOMPARE(izabran[0][0].toInt(), 1);
        QCOMPARE(izabran[0][1].toInt(), 4);

        // definition mode: a single tap never sells, a double tap asks for
        // the article, successive buttons take successive articles
        w.rezim().definisanje();
        // In definition mode a single click must not sell, so the spy count stays at 1.
        QTest::mouseClick(b1, Qt::LeftButton);
        QCOMPARE(izabran.size(), 1);
        QTest::mouseDClick(w.dugmeWidget(2), Qt::LeftButton);
        QCOMPARE(dodela.size(), 1);
        QCOMPARE(dodela[0][0].toInt(), 2);
        // dodeliArtikal returns whether the assignment was accepted, and updates both the widget
        // caption and the stored row.
        QVERIFY(w.dodeliArtikal(2, 5));
        QVERIFY(w.dodeliArtikal(3, 6));
        QCOMPARE(w.dugmeWidget(3)->text(), QStringLiteral("Čaj od nane sa me"));
        QCOMPARE(natpisUBazi(3), QStringLiteral("Čaj od nane sa me"));
        QCOMPARE(w.artikalDugmeta(2), 5);

        // clearing mode: caption and article gone, picture kept
        slika(1, Qt::blue);
        // The picture written for button 1 is only seen after reloading.
        w.ucitaj(db);
        QVERIFY(w.imaSliku(1));
        w.rezim().ponistiDugme();
        QSignalSpy ocisceno(&w, &DugmadArtikala::dugmeOcisceno);
        // In clearing mode a double click empties the caption and sets the article to 0. It leaves
        // the picture, and it does not emit dodelaZatrazena, so that count stays at 1.
        QTest::mouseDClick(b1, Qt::LeftButton);
        QCOMPARE(ocisceno.size(), 1);
        QCOMPARE(b1->text(), QString());
        QCOMPARE(natpisUBazi(1), QString(""));
        QCOMPARE(Baza::vrednost(db, "SELECT SifraArtikla FROM dugme WHERE rbr = 1").toInt(), 0);
        QVERIFY(w.imaSliku(1));
        QCOMPARE(dodela.size(), 1);

        // a deleted article is refused with the message
        artikal(9, QStringLiteral("Staro"), 2);
        // Snimac records the messages shown while it exists, so the refusal text can be read
        // without a dialog.
        Poruke::Snimac snimac;
        // By the rezimi table, a second ponistiDugme call leaves clearing mode. dodeliArtikal is
        // called directly here, and button 2 keeps its earlier caption after the refusal.
        w.rezim().ponistiDugme();
        QVERIFY(!w.dodeliArtikal(2, 9));
        QCOMPARE(snimac.poslednji(), QStringLiteral("Artikal je obrisan ne mozete ga definisati u polju za prodaju"));
        QCOMPARE(w.dugmeWidget(2)->text(), QStringLiteral("Kapucino"));
    }

    void slike()
    {
        // Two sources are made: a real 20×20 green PNG, and a file that has a .png name but
        // contains text.
        QTemporaryDir izvor;
        QImage i(20, 20, QImage::Format_ARGB32);
        i.fill(Qt::green);
        const QString png = izvor.filePath(QStringLiteral("zeleno.png"));
        QVERIFY(i.save(png, "PNG"));
        QFile tekst(izvor.filePath(QStringLiteral("nije.png")));
        QVERIFY(tekst.open(QIODevice::WriteOnly));
        tekst.write("nije slika");
        tekst.close();

        DugmadArtikala w;
        w.ucitaj(db);
        w.show();
        QString izabrano;
        // Replaces the file picker. Each dodir then uses whatever path izabrano holds at that
        // moment.
        w.izaberiSliku = [&](QWidget*) { return izabrano; };
        // Button 900 lies on the food card (841..1680), and its picture path is checked before and
        // after each tap.
        const QString fajl = DugmadMapa::slikaDugmeta(900);
        w.rezim().definisanje();
        w.rezim().ubaciSliku();
        w.dodir(900);                          // cancelled dialog
        QVERIFY(!QFile::exists(fajl));
        izabrano = png;
        w.dodir(900);
        QVERIFY(QFile::exists(fajl));
        QVERIFY(w.imaSliku(900));
        // The stored picture is read back, and its pixel matches the chosen source.
        QCOMPARE(QImage(fajl).pixelColor(5, 5), QColor(Qt::green));

        Poruke::Snimac snimac;
        izabrano = tekst.fileName();           // unreadable: the button keeps its picture
        w.dodir(900);
        // A file that cannot be read as an image gives exactly one message and leaves the earlier
        // picture in place.
        QCOMPARE(snimac.tekstovi.size(), 1);
        QVERIFY(w.imaSliku(900));
        QVERIFY(QFile::exists(fajl));

        // In removal mode, a tap deletes the picture file and the button's picture.
        w.rezim().skloniSliku();
        w.dodir(900);
        QVERIFY(!QFile::exists(fajl));
        QVERIFY(!w.imaSliku(900));
    }

    // Group pages: the name panel appears only in definition mode; the name
    // typed there is stored (cut to 17) and shown on the group button.
    void imeGrupe()
    {
        // Food group 3 is named 'Paste'; no other group has a name.
        Baza::izvrsi(db, QStringLiteral("INSERT INTO hrana (Broj, Hrana) VALUES (3, 'Paste')"));
        DugmadArtikala w;
        w.resize(1000, 700);
        w.ucitaj(db);
        w.show();
        // stranaPromenjena fires once for prikaziGrupu in sales mode, where the name panel stays
        // hidden.
        QSignalSpy strana(&w, &DugmadArtikala::stranaPromenjena);
        w.prikaziGrupu(Karta::Hrana, 3);
        QVERIFY(!w.panelGrupe()->isVisible());
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("Label29"))->text(), QStringLiteral("Jelovnik - Paste"));
        QCOMPARE(strana.size(), 1);
        QCOMPARE(w.karta(), Karta::Hrana);

        w.rezim().definisanje();
        // In definition mode, showing a group shows the name panel at the place mestoPanelaGrupe
        // gives for group 10.
        w.prikaziGrupu(Karta::Pice, 10);
        QVERIFY(w.panelGrupe()->isVisible());
        QCOMPARE(w.panelGrupe()->pos(), QPoint(630, 80));
        // Choosing a group button loads that group's stored name into the field.
        w.grupaWidget(Karta::Hrana, 3)->click();
        QCOMPARE(w.imeGrupe()->text(), QStringLiteral("Paste"));
        QSignalSpy preimenovana(&w, &DugmadArtikala::grupaPreimenovana);
        w.imeGrupe()->setText(QStringLiteral("Paste i rizota kuce"));
        // OPCIJA37 saves the typed name: the group button, the stored row and the card title all
        // take the text cut to 17 characters. Label124 then hides the panel.
        w.findChild<QPushButton*>(QStringLiteral("OPCIJA37"))->click();
        QCOMPARE(preimenovana.size(), 1);
        QCOMPARE(w.grupaWidget(Karta::Hrana, 3)->text(), QStringLiteral("Paste i rizota ku"));
        QCOMPARE(Baza::vrednost(db, "SELECT Hrana FROM hrana WHERE Broj = 3").toString(), QStringLiteral("Paste i rizota ku"));
        QCOMPARE(w.naslov(Karta::Hrana), QStringLiteral("Jelovnik - Paste i rizota ku"));
        w.findChild<QPushButton*>(QStringLiteral("Label124"))->click();
        QVERIFY(!w.panelGrupe()->isVisible());
    }
};

// Creates the application object that widget tests need, and runs every test slot of the fixture.
QTEST_MAIN(TstDugmad)
#include "tst_dugmad.moc"
