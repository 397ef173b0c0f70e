#include "plugin/ScreenEntry.h"

#include "data/U_Global_Library.h"
#include "platform/core/DateTime.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageDialogs.h"
#include "temperature/U_AfericaoTemperaturaVeicular.h"

#include <cmath>

namespace {

// 0.125 day: further apart, the times stamped by the server on new checks would disagree
// with what the user sees on the workstation.
constexpr qint64 kLargestClockDifference = 3 * 3600;

qint64 WholeSeconds(TDateTime value) {
    const qint64 milliseconds = std::llround(value * 86400000.0);
    return milliseconds >= 0 ? milliseconds / 1000 : -((-milliseconds + 999) / 1000);
}

struct Clocks {
    qint64 server;
    qint64 local;
};

// The server's clock counts whole seconds, so the local one is read in whole seconds too, on
// both sides of the server's answer; when a second turned over in between, the pair is read
// again, so a difference of exactly 3 hours is seen as exactly that.
Clocks ReadClocks() {
    Clocks clocks{};
    for (int attempt = 0; attempt < 3; ++attempt) {
        const qint64 before = WholeSeconds(datetime::Now());
        clocks.server = WholeSeconds(DataHoraServidor());
        clocks.local = WholeSeconds(datetime::Now());
        if (clocks.local == before)
            break;
    }
    return clocks;
}

bool TooFarApart(const Clocks& clocks) {
    return clocks.server - kLargestClockDifference > clocks.local || clocks.server + kLargestClockDifference < clocks.local;
}

// Frees the modal screen whatever happens while it is shown.
struct FreeWhenDone {
    TF_AfericaoTemperaturaVeicular* form;
    ~FreeWhenDone() { form->Free(); }
};

}  // namespace

void AbreAfericaoTemperaturaVeicular(bool Modal) {
    Application->CreateForm(F_AfericaoTemperaturaVeicular);
    ExibeFormulario(F_AfericaoTemperaturaVeicular, Modal);
}

// A modeless screen belongs to the application object, which frees it at LibExit.
void ExibeFormulario(TF_AfericaoTemperaturaVeicular* Form, bool Modal) {
    if (!Modal) {
        ReadClocks();  // read whatever the mode, though only a modal screen is judged by them
        Form->Show();
        return;
    }
    const FreeWhenDone freeWhenDone{Form};
    if (TooFarApart(ReadClocks()))
        MessageDlg(QStringLiteral("Data/hora do servidor é muito diferente do computador local."), mtWarning, mbOK);
    else
        Form->ShowModal();
}
