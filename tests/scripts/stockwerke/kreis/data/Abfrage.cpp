#include "data/Abfrage.h"
#include "common/Zeit.h"
