// The program's own message boxes as the user meets them: a question
// answers with the till's words and goes on only with "Da".
#include "platforma/ekran/poruke.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

class TstPoruke : public QObject {
    Q_OBJECT

    // Taps the button captioned `dugme` of the question once it shows;
    // returns the captions it had.
    QStringList odgovori(const QString& dugme, bool& odgovor)
    {
        QStringList natpisi;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            for (QAbstractButton* b : box->buttons())
                natpisi << b->text();
            for (QAbstractButton* b : box->buttons())
                if (b->text() == dugme) {
                    QTest::mouseClick(b, Qt::LeftButton);
                    return;
                }
            box->reject();
        });
        odgovor = Poruke::pitaj(QStringLiteral("Da li želite da snimite?"));
        natpisi.sort();
        return natpisi;
    }

private slots:
    void pitanjeNaSrpskom_data()
    {
        QTest::addColumn<QString>("dugme");
        QTest::addColumn<bool>("odgovor");
        QTest::newRow("Da") << QStringLiteral("Da") << true;
        QTest::newRow("Ne") << QStringLiteral("Ne") << false;
    }
    void pitanjeNaSrpskom()
    {
        QFETCH(QString, dugme);
        QFETCH(bool, odgovor);
        bool dobijeno = !odgovor;
        const QStringList natpisi = odgovori(dugme, dobijeno);
        QCOMPARE(natpisi, (QStringList{QStringLiteral("Da"), QStringLiteral("Ne")}));
        QCOMPARE(dobijeno, odgovor);
    }
};

QTEST_MAIN(TstPoruke)
#include "tst_poruke.moc"
