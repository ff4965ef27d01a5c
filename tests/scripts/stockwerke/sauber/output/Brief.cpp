#include "output/Brief.h"
#include "common/Uhr.h"
