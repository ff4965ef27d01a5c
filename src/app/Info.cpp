/*
 * One window in two roles: the start window with status text and progress bar, and the about box
 * without them. While the program starts, other code drives it through schritt() and status(),
 * which it implements for Startanzeige.
 */
#include "app/Info.h"

#include "common/Meldungen.h"
#include "common/Umgebung.h"
#include "data/Tools.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

TInfo::TInfo(Art art, QWidget *eltern) : QDialog(eltern)
{
    setWindowTitle(QStringLiteral("Info"));
    setFixedSize(250, 438);
    Label3 = new QLabel(QStringLiteral("V e l m o r"), this);
    QFont gross = Label3->font();
    gross.setPointSize(gross.pointSize() + 10);
    gross.setBold(true);
    Label3->setFont(gross);
    Label3->setAlignment(Qt::AlignCenter);
    Label1 = new QLabel(Einrichtunglesen(), this);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    versionslabel = new QLabel(Versionstextbilden(), this);
    versionslabel->setAlignment(Qt::AlignCenter);
    statuslabel = new QLabel(QStringLiteral("öffne Datenbanken ..."), this);
    Progress = new QProgressBar(this);
    Progress->setTextVisible(false);
    Progress->setMaximumHeight(8);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addStretch();
    layout->addWidget(Label3);
    layout->addWidget(versionslabel);
    layout->addStretch();
    layout->addWidget(statuslabel);
    layout->addWidget(Progress);
    // Both roles build the same widgets and differ only from here on. The flags are set before the
    // window is first shown, since changing them hides a visible window.
    if (art == Art::Startfenster) {
        setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    } else {
        setWindowFlags(Qt::Tool);
        statuslabel->hide();
        Progress->hide();
    }
}

// The value stops at the maximum: with 55, a step from 54 gives 55 and further steps stay there.
// repaint() draws at once, because no event loop is running during the start.
void TInfo::schritt()
{
    Progress->setValue(qMin(Progress->maximum(), Progress->value() + 1));
    repaint();
}

void TInfo::status(const QString &text)
{
    statuslabel->setText(text);
    repaint();
}

void Infofensterzeigen()
{
    TInfo info(TInfo::Art::Infofenster);
    Meldungen::zeigeModal(info);
}
