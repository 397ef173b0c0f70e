#pragma once

class TF_AfericaoTemperaturaVeicular;

// The body of Ex_F_AfericaoTemperaturaVeicular: creates a new list screen through the
// application object into F_AfericaoTemperaturaVeicular and shows it.
void AbreAfericaoTemperaturaVeicular(bool Modal);

// Shows the screen. Modal: only when the server's clock is at most 3 hours away from the
// local one (else the warning, and the screen is not shown); the screen is freed afterwards
// in every case. Modeless: shown at once, no clock check; the application object frees it
// when the library shuts down.
void ExibeFormulario(TF_AfericaoTemperaturaVeicular* Form, bool Modal);
