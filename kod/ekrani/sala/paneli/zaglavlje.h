#pragma once
// The sales screen's header strip over the map (`Panel24`): the small logo
// (`Image30`), the company (`Label100`) and lobby (`Label82`) names, the
// happy-hour bar (`Panel61`), date and clock (`DATUM`, `VREME`), and the
// strip's buttons: the drawing editor (`Image6`), the start page (`Image3`),
// the program's menu (`MeniDugme`), downloads (`SpeedButton1717`) and the
// suggestion panel (`SpeedButton1714`).  The screen fills the labels and
// colours the happy-hour bar; every tap is a signal.  While the tables are
// arranged the strip folds to height 0 and comes back at its own height.

#include <QWidget>

class QLabel;
class QPushButton;

class Zaglavlje : public QWidget {
    Q_OBJECT
public:
    explicit Zaglavlje(QWidget* roditelj);

    QLabel* Image30 = nullptr;         // the small company logo (logoS.png)
    QLabel* Label100 = nullptr;        // company name
    QLabel* Label82 = nullptr;         // lobby shown
    QWidget* Panel61 = nullptr;        // happy-hour bar (hidden while happy hour is off)
    QLabel* Image26 = nullptr;
    QLabel* Label130 = nullptr;        // the happy-hour window
    QLabel* DATUM = nullptr;
    QLabel* VREME = nullptr;
    QLabel* Image6 = nullptr;          // opens and closes the drawing editor
    QLabel* Image3 = nullptr;          // to the start page
    QPushButton* MeniDugme = nullptr;  // "Meni": the program's menu where the desktop has no tray
    QPushButton* SpeedButton1717 = nullptr;   // "Downloads"
    QPushButton* SpeedButton1714 = nullptr;   // "Predlozi i prigovori"

    // Folded to height 0 (the arrangement of the tables) and back.
    void sklopi();
    void rasklopi();

signals:
    void firmaTapnuta();               // `Label100`
    void satTapnut();                  // `VREME`
    void happyHourTapnut();            // `Label130` or `Image26`
    void crtanjeTapnuto();             // `Image6`
    void naPocetnu();                  // `Image3`
    void meni();                       // `MeniDugme`
    void preuzimanja();                // `SpeedButton1717`
    void predlozi();                   // `SpeedButton1714`

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The company name in the largest type, from its design's down to a
    // floor, whose whole text fits the place the strip leaves it.
    void uklopiFirmu();

    int m_visina = 0;                  // the height to come back to while folded
};
