#include "tours/Liste.h"
#include "tours/Fuehrung.h"
