#include "data/Tabelle.h"
#include "common/Uhr.h"
#include "ui_Tabelle.h"
