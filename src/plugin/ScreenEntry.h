#pragma once

// The entry of the temperature check screen. The screen itself arrives with a later
// issue; until then a call is only counted, so the host and the tests can see it arrived.
void AbreAfericaoTemperaturaVeicular(bool modal);
int ScreenRequestCount();
