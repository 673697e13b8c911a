#include "test_putanje.h"
