#include "app/Info.h"
#include "tours/Liste.h"
