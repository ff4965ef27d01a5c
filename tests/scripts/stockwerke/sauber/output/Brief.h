#pragma once
#include "data/Tabelle.h"
