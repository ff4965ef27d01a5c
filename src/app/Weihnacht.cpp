/*
 * Builds a small greeting dialog of fixed size in code: a centred label above a button that closes
 * the dialog with accept.
 */
#include "app/Weihnacht.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TWeihnacht::TWeihnacht(QWidget *eltern) : QDialog(eltern)
{
    setWindowTitle(QStringLiteral("ein kleiner Weihnachtsgruß"));
    // Replaces the flags that QDialog has set, so this becomes a tool window.
    setWindowFlags(Qt::Tool);
    setFixedSize(294, 201);
    // The style sheet also reaches the label and the button, as children of the dialog.
    setStyleSheet(QStringLiteral("background: white;"));
    auto *gruss = new QLabel(QStringLiteral("Den Nutzern von Velmor wünsche ich ein frohes und besinnliches\n"
                                            "Weihnachtsfest sowie einen guten Rutsch ins neue Jahr.\n\n"
                                            "Ihr Velmor-Team"),
                             this);
    QFont schrift(QStringLiteral("Serif"));
    schrift.setBold(true);
    schrift.setItalic(true);
    gruss->setFont(schrift);
    gruss->setAlignment(Qt::AlignCenter);
    gruss->setWordWrap(true);
    auto *schliessen = new QPushButton(QStringLiteral("Schließen"), this);
    connect(schliessen, &QPushButton::clicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    // The stretch of 1 gives the label the spare height; the button keeps its own size.
    layout->addWidget(gruss, 1);
    layout->addWidget(schliessen, 0, Qt::AlignCenter);
}
