/*
 * Turns a recurrence pattern into a list of dates and runs the dialog in which the pattern is set.
 * The free function Termineberechnen does the calculation and knows nothing of the dialog; the
 * member termineberechnen feeds it with what muster() reads from the controls and puts the result
 * into `zeiten` and the list box. Changes the user makes to the pattern or the period calculate
 * again, held back by m_aufbau while code sets several controls at once. Calculating also resets
 * `abbruch` to true, so a caller has to read `abbruch` after closing and before it touches the
 * pattern again.
 */
#include "tours/Terminserie.h"

#include "controls/Datumsfeld.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// Day zero for the daily pattern. Moving it would shift the days that an interval above 1 picks.
const QDate kTagNull(1899, 12, 30);
const QString kDatumformat = QStringLiteral("dd.MM.yyyy");
} // namespace

// Walks the period day by day and tests each day, so the result is sorted and free of duplicates
// without further work.
QList<QDate> Termineberechnen(const Terminmuster &muster)
{
    QList<QDate> termine;
    if (!muster.ab.isValid() || !muster.bis.isValid() || muster.bis < muster.ab)
        return termine;
    // An interval of 0 or less would break the modulo operations below.
    const int n = qMax(1, muster.intervall);
    // The counters start at 1 and are raised before the test. With n = 2, a weekly period that
    // begins on a Monday reaches 2 at once and takes that first week; one that begins on a
    // Wednesday skips the rest of its week and starts on the next Monday.
    int wochen = 1, monate = 1, jahre = 1;
    for (QDate d = muster.ab; d <= muster.bis; d = d.addDays(1)) {
        bool nehmen = false;
        switch (muster.art) {
        case Terminmuster::Taeglich:
            // The rhythm hangs on the day number, not on `ab`: with n = 3 and a period starting on
            // day 100, the first date is day 102, then 105. Two periods with the same n therefore
            // stay in step.
            nehmen = kTagNull.daysTo(d) % n == 0;
            break;
        case Terminmuster::Woechentlich:
            if (d.dayOfWeek() == 1)
                ++wochen;
            // dayOfWeek() runs from 1 for Monday to 7 for Sunday, the array from 0 to 6.
            nehmen = wochen % n == 0 && muster.wochentage.at(d.dayOfWeek() - 1);
            break;
        case Terminmuster::Monatlich:
            if (d.day() == 1)
                ++monate;
            // A month without the chosen day gives no date: day 31 yields nothing in April and is
            // not moved to the 30th.
            nehmen = monate % n == 0 && d.day() == muster.tag;
            break;
        case Terminmuster::Jaehrlich:
            if (d.day() == 1 && d.month() == 1)
                ++jahre;
            // 29 February yields a date in leap years only, and among those just where the year
            // counter is divisible by n.
            nehmen = jahre % n == 0 && d.day() == muster.tag && d.month() == muster.monat;
            break;
        // An unknown kind takes no day, so the result stays empty.
        default:
            break;
        }
        if (nehmen)
            termine << d;
    }
    return termine;
}

TTerminserie::TTerminserie(QWidget *eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("TTerminserie"));
    setWindowTitle(QStringLiteral("Serie"));

    auto *termin = new QGroupBox(QStringLiteral("Termin"), this);
    beginnzeitbox = new QComboBox(termin);
    beginnzeitbox->setObjectName(QStringLiteral("beginnzeitbox"));
    beginnzeitbox->setEditable(true);
    endezeitbox = new QComboBox(termin);
    endezeitbox->setObjectName(QStringLiteral("endezeitbox"));
    endezeitbox->setEditable(true);
    auto *terminZeile = new QHBoxLayout(termin);
    terminZeile->addWidget(new QLabel(QStringLiteral("Beginn:"), termin));
    terminZeile->addWidget(beginnzeitbox);
    terminZeile->addWidget(new QLabel(QStringLiteral("Ende:"), termin));
    terminZeile->addWidget(endezeitbox);
    terminZeile->addStretch();

    auto *musterBox = new QGroupBox(QStringLiteral("Serienmuster"), this);
    musterBox->setObjectName(QStringLiteral("Serienmuster"));
    Serienmuster = new QButtonGroup(musterBox);
    auto *musterSpalte = new QVBoxLayout;
    const QStringList arten{QStringLiteral("täglich"), QStringLiteral("wöchentlich"), QStringLiteral("monatlich"),
                            QStringLiteral("jährlich")};
    for (int i = 0; i < arten.size(); ++i) {
        auto *knopf = new QRadioButton(arten.at(i), musterBox);
        knopf->setObjectName(QStringLiteral("Serienmuster%1").arg(i));
        // The button ids equal the values of Terminmuster::Art; muster(), setzeMuster() and
        // musterAnzeigen() rely on that, so the order of the texts must not change alone.
        Serienmuster->addButton(knopf, i);
        musterSpalte->addWidget(knopf);
    }
    musterSpalte->addStretch();
    Serienmuster->button(0)->setChecked(true);

    SpinEdit1 = new QSpinBox(musterBox);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setRange(1, 100);
    SpinEdit2 = new QSpinBox(musterBox);
    SpinEdit2->setObjectName(QStringLiteral("SpinEdit2"));
    SpinEdit2->setRange(1, 31);
    SpinEdit3 = new QSpinBox(musterBox);
    SpinEdit3->setObjectName(QStringLiteral("SpinEdit3"));
    SpinEdit3->setRange(1, 12);
    Label2 = new QLabel(QStringLiteral("Tag(e)"), musterBox);
    Label5 = new QLabel(QStringLiteral("am"), musterBox);
    Label8 = new QLabel(musterBox);
    auto *intervallZeile = new QHBoxLayout;
    intervallZeile->addWidget(new QLabel(QStringLiteral("Jeden / Alle "), musterBox));
    intervallZeile->addWidget(SpinEdit1);
    intervallZeile->addWidget(Label2);
    intervallZeile->addWidget(Label5);
    intervallZeile->addWidget(SpinEdit2);
    intervallZeile->addWidget(SpinEdit3);
    intervallZeile->addWidget(Label8);
    intervallZeile->addStretch();

    // The weekday boxes sit in a widget of their own so that musterAnzeigen can hide them in one
    // call.
    m_wochentage = new QWidget(musterBox);
    m_wochentage->setObjectName(QStringLiteral("TagCheckGroup"));
    auto *tage = new QGridLayout(m_wochentage);
    const QStringList tagnamen{QStringLiteral("Montag"),  QStringLiteral("Dienstag"), QStringLiteral("Mittwoch"),
                               QStringLiteral("Donnerstag"), QStringLiteral("Freitag"), QStringLiteral("Samstag"),
                               QStringLiteral("Sonntag")};
    for (int i = 0; i < 7; ++i) {
        TagCheckGroup[i] = new QCheckBox(tagnamen.at(i), m_wochentage);
        TagCheckGroup[i]->setObjectName(QStringLiteral("TagCheckGroup%1").arg(i));
        tage->addWidget(TagCheckGroup[i], i / 4, i % 4);
    }
    auto *musterRechts = new QVBoxLayout;
    musterRechts->addLayout(intervallZeile);
    musterRechts->addWidget(m_wochentage);
    musterRechts->addStretch();
    auto *musterZeile = new QHBoxLayout(musterBox);
    musterZeile->addLayout(musterSpalte);
    musterZeile->addLayout(musterRechts, 1);

    auto *dauer = new QGroupBox(QStringLiteral("Seriendauer"), this);
    Dateedit1 = new Datumsfeld(QStringLiteral("ab dem"), dauer);
    Dateedit1->setObjectName(QStringLiteral("Dateedit1"));
    Dateedit2 = new Datumsfeld(QStringLiteral("bis zum"), dauer);
    Dateedit2->setObjectName(QStringLiteral("Dateedit2"));
    auto *dauerZeile = new QHBoxLayout(dauer);
    dauerZeile->addWidget(new QLabel(QStringLiteral("ab dem:"), dauer));
    dauerZeile->addWidget(Dateedit1);
    dauerZeile->addWidget(new QLabel(QStringLiteral("bis zum:"), dauer));
    dauerZeile->addWidget(Dateedit2);
    dauerZeile->addStretch();

    auto *ergebnis = new QGroupBox(QStringLiteral("resultierende Termine"), this);
    ListBox1 = new QListWidget(ergebnis);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    (new QVBoxLayout(ergebnis))->addWidget(ListBox1);

    Button1 = new QPushButton(QStringLiteral("&Eintragen"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Abbrechen"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(Button1);
    knoepfe->addWidget(Button2);

    auto *spalte = new QVBoxLayout(this);
    spalte->addWidget(termin);
    spalte->addWidget(musterBox);
    spalte->addWidget(dauer);
    spalte->addWidget(ergebnis, 1);
    spalte->addLayout(knoepfe);

    // Shared by the controls below. The check of m_aufbau keeps setzeMuster from calculating once
    // per control it sets, on a half-filled pattern.
    const auto neu = [this] {
        if (!m_aufbau)
            termineberechnen();
    };
    // idClicked comes from user clicks, not from setChecked, so code that selects a kind has to
    // call musterAnzeigen itself.
    connect(Serienmuster, &QButtonGroup::idClicked, this, [this, neu] {
        musterAnzeigen();
        neu();
    });
    for (QSpinBox *spin : {SpinEdit1, SpinEdit2, SpinEdit3})
        connect(spin, &QSpinBox::valueChanged, this, neu);
    for (QCheckBox *tag : TagCheckGroup)
        connect(tag, &QCheckBox::toggled, this, neu);
    connect(Dateedit1, &QDateEdit::dateChanged, this, neu);
    connect(Dateedit2, &QDateEdit::dateChanged, this, neu);
    // The order matters: termineberechnen sets `abbruch` to true, so it must be cleared
    // afterwards, or the entry would look cancelled.
    connect(Button1, &QPushButton::clicked, this, [this] {
        termineberechnen();
        abbruch = false;
        accept();
    });
    connect(Button2, &QPushButton::clicked, this, [this] {
        abbruch = true;
        reject();
    });
    musterAnzeigen();
    m_aufbau = false;
}

Terminmuster TTerminserie::muster() const
{
    Terminmuster m;
    m.ab = Dateedit1->date();
    m.bis = Dateedit2->date();
    // checkedId() is -1 when no button is checked; that counts as daily.
    m.art = qMax(0, Serienmuster->checkedId());
    m.intervall = SpinEdit1->value();
    m.tag = SpinEdit2->value();
    m.monat = SpinEdit3->value();
    for (int i = 0; i < 7; ++i)
        m.wochentage[i] = TagCheckGroup[i]->isChecked();
    return m;
}

// Sets the controls with recalculation held back, then calculates once. The spin boxes clamp to
// their ranges, so an interval of 0 comes back from muster() as 1. An unknown kind leaves the
// selected button as it was.
void TTerminserie::setzeMuster(const Terminmuster &m)
{
    m_aufbau = true;
    Dateedit1->setDate(m.ab);
    Dateedit2->setDate(m.bis);
    if (QAbstractButton *knopf = Serienmuster->button(m.art))
        knopf->setChecked(true);
    SpinEdit1->setValue(m.intervall);
    SpinEdit2->setValue(m.tag);
    SpinEdit3->setValue(m.monat);
    for (int i = 0; i < 7; ++i)
        TagCheckGroup[i]->setChecked(m.wochentage.at(i));
    musterAnzeigen();
    m_aufbau = false;
    termineberechnen();
}

void TTerminserie::termineberechnen()
{
    abbruch = true;
    zeiten.clear();
    // `ohneTag` is invalid unless a caller sets it, and an invalid date equals none of the dates
    // found, so by default nothing is dropped.
    for (const QDate &tag : Termineberechnen(muster()))
        if (tag != ohneTag)
            zeiten << tag.toString(kDatumformat);
    ListBox1->clear();
    ListBox1->addItems(zeiten);
}

// Calculates on showing as well, so that an `ohneTag` set beforehand takes effect without a change
// to a control, and a dialog shown a second time does not keep the `abbruch` of its first run.
void TTerminserie::showEvent(QShowEvent *ereignis)
{
    QDialog::showEvent(ereignis);
    termineberechnen();
}

// Shows the controls that the chosen kind uses. Hidden ones keep their values and muster() still
// reads them, but Termineberechnen ignores those of another kind.
void TTerminserie::musterAnzeigen()
{
    const int art = Serienmuster->checkedId();
    static const QStringList einheiten{QStringLiteral("Tag(e)"), QStringLiteral("Woche(n) am"),
                                       QStringLiteral("Monats"), QStringLiteral("Jahre")};
    // The weekly text already ends in "am", which is why Label5 with the same word shows for the
    // monthly and yearly kinds only.
    Label2->setText(einheiten.value(art, einheiten.first()));
    m_wochentage->setVisible(art == Terminmuster::Woechentlich);
    const bool mitTag = art == Terminmuster::Monatlich || art == Terminmuster::Jaehrlich;
    Label5->setVisible(mitTag);
    SpinEdit2->setVisible(mitTag);
    SpinEdit3->setVisible(art == Terminmuster::Jaehrlich);
    Label8->setVisible(mitTag);
    Label8->setText(art == Terminmuster::Jaehrlich ? QStringLiteral("Tag, Monat") : QStringLiteral(". Tag"));
}
