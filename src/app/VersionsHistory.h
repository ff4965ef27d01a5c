/*
 * Declares the read-only release notes dialog and the function that opens it.
 */
#pragma once

#include <QDialog>

class QPlainTextEdit;

// The release notes.
class TVersionsHistory : public QDialog
{
    Q_OBJECT
public:
    explicit TVersionsHistory(QWidget *eltern = nullptr);
    QPlainTextEdit *Memo1;
};

void Versionshistoriezeigen();
