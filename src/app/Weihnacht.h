#pragma once

#include <QDialog>

// The seasonal greeting of 19 December.
class TWeihnacht : public QDialog
{
    Q_OBJECT
public:
    explicit TWeihnacht(QWidget *eltern = nullptr);
};
