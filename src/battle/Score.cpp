#include "battle/Score.h"
