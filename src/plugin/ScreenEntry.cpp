#include "plugin/ScreenEntry.h"

namespace {
int screenRequests = 0;
}

void AbreAfericaoTemperaturaVeicular(bool /*modal*/) { ++screenRequests; }

int ScreenRequestCount() { return screenRequests; }
