/*
 * One test slot that checks a constant true, so it always passes.
 */
#include <QtTest>
class TstPrazan : public QObject { Q_OBJECT private slots: void radi() { QVERIFY(true); } };
QTEST_MAIN(TstPrazan)
#include "tst_prazan.moc"
