#include "kod/kodovi.h"
