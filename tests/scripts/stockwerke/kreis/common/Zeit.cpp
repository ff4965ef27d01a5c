#include "common/Zeit.h"
#include "data/Tabelle.h"
