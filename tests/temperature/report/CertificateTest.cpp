#include "support/PdfText.h"
#include "forms/U_Preview.h"
#include "platform/dataset/TQuery.h"
#include "platform/ui/controls/SpeedButton.h"
#include "temperature/U_AfericaoTemperaturaVeicular.h"
#include "temperature/support/TemperatureScreenTest.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr double Margin = 6.35;
constexpr double CaptionEnd = Margin + 57.688;
constexpr double ValueLeft = Margin + 59.001;
constexpr double HalfMm = 0.5;

QByteArray bitmapOf(QColor colour) {
    QImage image(120, 48, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// The certificate as B_PrintClick shows it: the list screen on its first search, the
// current row moved to a check, the preview driven by a script that saves the report it
// was given as PDF.
class CertificateTest : public TemperatureScreenTest {
protected:
    QString PrintCheck(int check, const QString& name) {
        TF_AfericaoTemperaturaVeicular& screen = list ? *list : OpenList();
        EXPECT_TRUE(screen.MainTable->Locate("ID_EQUIPAMENTO_CTL_TEMPERATURA", double(check))) << check;
        const QString file = dir.filePath(name);
        modals.Expect<TF_Preview>([&](TF_Preview&) { screen.Relatorio->ppRelatorio.ExportToPdf(file); });
        screen.B_Print->Click();
        EXPECT_EQ(F_Preview, nullptr) << "the preview is released";
        QFile::remove(QStringLiteral(TALIX_SCREENSHOT_DIR "/") + name);
        QFile::copy(file, QStringLiteral(TALIX_SCREENSHOT_DIR "/") + name);
        return file;
    }

    void SetCheck(int check, const QVariant& deviation, const QString& remarks) {
        db.exec("update talix_fro.equipamento_ctl_temperatura set desvio = :d, observacao = :o "
                "where id_equipamento_ctl_temperatura = :id",
                {{"d", deviation}, {"o", remarks}, {"id", check}});
    }

    void SetLogo(int company, QColor colour) {
        db.exec("update talix_fis.empresa set logotipo = :l where codigo_empresa = :c",
                {{"l", bitmapOf(colour)}, {"c", company}});
    }

    // Whether the middle of the logo's box on the page, drawn at 100 dpi, shows the colour
    // (within what image compression changes).
    static bool LogoIs(const QString& file, QColor colour) {
        const QString stem = file + "-page";
        QProcess::execute("pdftoppm", {"-r", "100", "-png", "-singlefile", file, stem});
        const QImage page(stem + ".png");
        const double dotsPerMm = 100 / 25.4;
        const QColor drawn = page.pixelColor(int((Margin + 20.373) * dotsPerMm), int((Margin + 1.058 + 8.2) * dotsPerMm));
        return std::abs(drawn.red() - colour.red()) + std::abs(drawn.green() - colour.green()) +
                   std::abs(drawn.blue() - colour.blue()) < 24;
    }

    QTemporaryDir dir;
};

struct Placed {
    QString text;
    double top;   // of the element, from the band's top
    double edge;  // the caption's right end, or the value's left start
    bool caption;
};

}  // namespace

TEST_F(CertificateTest, OneA4PageWithEveryCaptionAndValueWhereTheLayoutPutsThem) {
    SetCheck(5, 0.7, "Sem avarias.");
    const QString file = PrintCheck(5, "certificate.pdf");
    const PdfInfo info = readPdfInfo(file);
    EXPECT_EQ(info.pages, 1);
    EXPECT_NEAR(info.widthMm, 210, 0.5);
    EXPECT_NEAR(info.heightMm, 297, 0.5);
    EXPECT_EQ(info.title, "Aferição Temperatura Veicular");
    EXPECT_TRUE(info.fontsEmbedded);

    const QList<PdfWord> words = readPdfWords(file);
    const QString vehicleTemperature = Listed("TEMPERATURA_VEICULO").first();
    const QList<Placed> placed = {
        {"Data:", 19.842, CaptionEnd, true},
        {"Veículo:", 24.076, CaptionEnd, true},
        {"Transportadora:", 28.310, CaptionEnd, true},
        {"Motorista:", 32.543, CaptionEnd, true},
        {"Horímetro:", 36.777, CaptionEnd, true},
        {"Marca Equipamento:", 41.009, CaptionEnd, true},
        {"Horário de Finalização:", 53.970, CaptionEnd, true},
        {"Temperatura Final do Veículo:", 58.203, CaptionEnd, true},
        {"Temperatura Final do Termômetro:", 62.437, CaptionEnd, true},
        {"Desvio:", 67.204, CaptionEnd, true},
        {"Resfriado Mercado Interno:", 80.963, CaptionEnd, true},
        {"Congelado Mercado Interno", 85.196, CaptionEnd, true},
        {"Congelado Mercado Externo:", 89.429, CaptionEnd, true},
        {"Validade:", 96.044, CaptionEnd, true},
        {"0,7 ºC", 67.204, ValueLeft, false},
        {"1 - TRANSLOG FRIO LTDA", 28.310, ValueLeft, false},
        {"501 - JOAO DA SILVA", 32.543, ValueLeft, false},
        {"Aferição Temperatura Veicular", 12.435, 119.063 + 74.613 + Margin, true},
    };
    for (const Placed& p : placed) {
        const PdfWord found = findPhrase(words, p.text);
        ASSERT_FALSE(found.box.isNull()) << p.text.toStdString() << " in: " << pdfPageText(words, 1).toStdString();
        EXPECT_NEAR(found.box.top(), Margin + p.top, HalfMm) << p.text.toStdString();
        EXPECT_NEAR(p.caption ? found.box.right() : found.box.left(), p.edge, HalfMm) << p.text.toStdString();
    }
    // The headings of the grey bars, and the footer with its fixed texts and the page count.
    for (const char* text : {"Aferição", "Laudo Final", "Observação", "QUELLORA - Software", "Usuário:",
                                "Emissão:", "Página 1 de 1", "Sem avarias."})
        EXPECT_FALSE(findPhrase(words, text).box.isNull()) << text;
    const PdfWord footer = findPhrase(words, "QUELLORA - Software");
    EXPECT_NEAR(footer.box.left(), Margin + 0.529, HalfMm);
    EXPECT_GT(footer.box.top(), 297 - Margin - 4.498);
    const PdfWord user = findPhrase(words, "Usuário:");
    EXPECT_NEAR(user.box.left(), Margin + 69.586, HalfMm);
    EXPECT_NEAR(findPhrase(words, "Emissão:").box.left(), Margin + 128.852, HalfMm);
    // The range texts in grey italics start at their own column.
    const PdfWord range = findPhrase(words, "Temperatura esperada de");
    ASSERT_FALSE(range.box.isNull());
    EXPECT_NEAR(range.box.left(), Margin + 99.748, HalfMm);
    EXPECT_FALSE(vehicleTemperature.isEmpty());
}

TEST_F(CertificateTest, EmptyDeviationPrintsEmptyAndATypedDriverPrintsDashAndName) {
    SetCheck(2, QVariant(), "");
    const QList<PdfWord> words = readPdfWords(PrintCheck(2, "certificate-typed-driver.pdf"));
    const PdfWord driver = findPhrase(words, "- MOTORISTA AVULSO");
    ASSERT_FALSE(driver.box.isNull()) << pdfPageText(words, 1).toStdString();
    // The value is " - " and the name: the dash stands one blank (Arial 9: 2.5 pt) into the box.
    EXPECT_NEAR(driver.box.left(), ValueLeft + 2.5 * 25.4 / 72, HalfMm);
    // Nothing stands on the deviation's line after its caption.
    const PdfWord caption = findPhrase(words, "Desvio:");
    for (const PdfWord& word : words)
        if (std::abs(word.box.top() - caption.box.top()) < HalfMm) {
            EXPECT_LT(word.box.left(), CaptionEnd) << word.text.toStdString();
        }
}

TEST_F(CertificateTest, LongRemarksWrapAtWordsInsideTheirBox) {
    QStringList sentence;
    for (int i = 0; i < 40; ++i) sentence << QString("palavra%1").arg(i);
    const QString remarks = sentence.join(' ') + "\r\n\r\nFim.";
    SetCheck(5, 0.7, remarks);
    const QList<PdfWord> words = readPdfWords(PrintCheck(5, "certificate-remarks.pdf"));
    const double boxLeft = Margin + 6.35, boxRight = boxLeft + 188.648;
    const double detailTop = Margin + 111.654 + 0.792;
    QStringList printed;
    QList<double> lineTops;
    for (const PdfWord& word : words) {
        if (!word.text.startsWith("palavra") && word.text != "Fim.") continue;
        printed << word.text;
        EXPECT_GE(word.box.left(), boxLeft - HalfMm) << word.text.toStdString();
        EXPECT_LE(word.box.right(), boxRight + HalfMm) << word.text.toStdString();
        EXPECT_GE(word.box.top(), detailTop - HalfMm);
        if (lineTops.isEmpty() || word.box.top() > lineTops.last() + HalfMm) lineTops << word.box.top();
    }
    // Every word whole and in order, over more than one line, the empty line kept before "Fim.".
    EXPECT_EQ(printed.join(' '), sentence.join(' ') + " Fim.");
    ASSERT_GE(lineTops.size(), 3);
    const double lineStep = lineTops[1] - lineTops[0];
    EXPECT_NEAR(lineTops.last() - lineTops[lineTops.size() - 2], 2 * lineStep, 0.2);
}

TEST_F(CertificateTest, LogoIsFetchedAtTheFirstPrintAndKeptAfterTheCompanyChanges) {
    SetLogo(1, QColor(0, 0, 255));
    SetLogo(2, QColor(255, 0, 0));
    const QString first = PrintCheck(5, "certificate-logo.pdf");
    EXPECT_TRUE(LogoIs(first, QColor(0, 0, 255)));
    db.setCurrentCompany(2);
    const QString second = PrintCheck(2, "certificate-logo-again.pdf");
    EXPECT_TRUE(LogoIs(second, QColor(0, 0, 255))) << "the first print's logo, not company 2's red one";
    EXPECT_EQ(list->Relatorio->ppLogoEmpresa->Tag, 1);
}
