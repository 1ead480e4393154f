#include "creatures/victim_animal.h"
