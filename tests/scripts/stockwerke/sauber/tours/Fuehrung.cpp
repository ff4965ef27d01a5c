#include "tours/Fuehrung.h"
#include "tours/Liste.h"
