#include "progression/FishesHandler.h"
