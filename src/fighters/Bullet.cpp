#include "fighters/Bullet.h"
