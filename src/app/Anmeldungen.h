#pragma once
// Placeholder until the login windows land; replaced by the real unit.
#include <QDialog>
class TAnmeldung : public QDialog { public: explicit TAnmeldung(QWidget *p = nullptr) : QDialog(p) {} };
class TKennwortaendern : public QDialog { public: explicit TKennwortaendern(QWidget *p = nullptr) : QDialog(p) {} };
