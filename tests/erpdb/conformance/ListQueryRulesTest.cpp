#include "ConformanceFixture.h"
