#include "controls/Leiste.h"
#include "data/Tabelle.h"
#include "app/Info.h"
