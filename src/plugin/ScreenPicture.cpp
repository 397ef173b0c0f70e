#include "plugin/ScreenPicture.h"

#include "platform/core/Exception.h"
#include "platform/core/WholeFile.h"
#include "platform/dataset/TQuery.h"
#include "platform/ui/Application.h"
#include "platform/ui/ModalService.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/SpeedButton.h"
#include "platform/ui/dbcontrols/RadioGroup.h"
#include "temperature/U_AfericaoTemperaturaVeicular.h"

#include <QBuffer>
#include <QPixmap>
#include <algorithm>
#include <cstring>

namespace {

TalixScreenPicture* armed = nullptr;

void Settle() {
    for (int i = 0; i < 3; ++i)
        Application->ProcessMessages();
}

class PictureFailed : public Exception {
public:
    using Exception::Exception;
};

void Save(QWidget& window, const TalixScreenPicture& request) {
    Settle();
    const QString path = QString::fromUtf8(request.path);
    // Encoded first, so that a file that cannot be written is said as such.
    QByteArray png;
    QBuffer encoded(&png);
    if (!encoded.open(QIODevice::WriteOnly) || !window.grab().save(&encoded, "PNG"))
        throw PictureFailed(QStringLiteral("the picture of the screen cannot be encoded"));
    try {
        WriteWholeFile(path, [&](QIODevice& file) { file.write(png); });
    } catch (const Exception& e) {
        throw PictureFailed(e.Message());
    }
}

// A handler of the screen that refuses an input shows its message and ends with the silent
// abort; the picture goes on as a person's next click would.
template <class Handler>
void AsAPersonWould(Handler&& handler) {
    try {
        handler();
    } catch (const EAbort&) {
    }
}

void Search(TF_AfericaoTemperaturaVeicular& screen, const TalixScreenPicture& request) {
    screen.rdgAfericoes->setItemIndex(request.allChecks ? 0 : 1);
    screen.edtPlaca->SetText(request.plate ? QString::fromUtf8(request.plate) : QString());
    AsAPersonWould([&] { screen.edtPlacaExit(screen.edtPlaca); });
    AsAPersonWould([&] { screen.B_LocalizaClick(screen.B_Localiza); });
}

// The record form on the check, opened as Altera opens it; pictured as soon as it shows.
void PictureRecordForm(TF_AfericaoTemperaturaVeicular& screen, const TalixScreenPicture& request) {
    if (!screen.MainTable->Locate(QStringLiteral("ID_EQUIPAMENTO_CTL_TEMPERATURA"), double(request.checkId)))
        throw PictureFailed(QStringLiteral("check %1 is not in the list the screen shows (company, mode and plate)")
                                .arg(request.checkId));
    bool pictured = false;
    const ModalScript listScript = InstallModalScript([&](TForm& recordForm) {
        Save(recordForm, request);
        pictured = true;
    });
    try {
        AsAPersonWould([&] { screen.B_AlteraClick(screen.B_Altera); });
    } catch (...) {
        InstallModalScript(listScript);
        throw;
    }
    InstallModalScript(listScript);
    if (!pictured)
        throw PictureFailed(QStringLiteral("the record form of check %1 did not open").arg(request.checkId));
}

void Picture(TForm& form, TalixScreenPicture& request) {
    auto* screen = qobject_cast<TF_AfericaoTemperaturaVeicular*>(&form);
    if (!screen)
        throw PictureFailed(QStringLiteral("a %1 was shown instead of the list screen").arg(form.metaObject()->className()));
    Settle();  // the first search ran as the screen showed
    Search(*screen, request);
    if (request.checkId > 0)
        PictureRecordForm(*screen, request);
    else
        Save(*screen, request);
}

void Fail(TalixScreenPicture& request, const QString& message) {
    request.outcome = TalixPictureFailed;
    const QByteArray text = message.toUtf8();
    const std::size_t length = std::min(sizeof request.message - 1, std::size_t(text.size()));
    std::memcpy(request.message, text.constData(), length);
    request.message[length] = '\0';
}

// Runs once, as the list screen is shown modally; ShowModal closes the screen afterwards.
void PictureArmedScreen(TForm& form) {
    InstallModalScript({});
    TalixScreenPicture& request = *std::exchange(armed, nullptr);
    try {
        Picture(form, request);
        request.outcome = TalixPictureWritten;
    } catch (const std::exception& e) {
        Fail(request, QString::fromUtf8(e.what()));
    }
}

}  // namespace

void ArmScreenPicture(TalixScreenPicture* request) {
    request->outcome = TalixPictureNotShown;
    request->message[0] = '\0';
    armed = request;
    InstallModalScript(PictureArmedScreen);
}

void DisarmScreenPicture() {
    if (std::exchange(armed, nullptr))
        InstallModalScript({});
}
