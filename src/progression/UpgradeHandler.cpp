#include "progression/UpgradeHandler.h"
