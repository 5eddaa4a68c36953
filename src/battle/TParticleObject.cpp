#include "battle/TParticleObject.h"
