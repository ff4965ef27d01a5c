#pragma once
#include "output/Brief.h"
