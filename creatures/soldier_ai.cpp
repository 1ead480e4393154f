#include "creatures/soldier_ai.h"
