#pragma once
#include "data/Abfrage.h"
