#pragma once
// The fish page of the level scene; filled in later.
#include "platform/core/Component.h"

class FishesHandler : public sluice::Behaviour<FishesHandler> {};
